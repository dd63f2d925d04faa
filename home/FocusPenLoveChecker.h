#pragma once
// Whether the penguin the camera has just chosen likes another penguin of the colony, and both names,
// for the text that goes with a shared screenshot. The result stays until the next check.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

class Penguin;
class Population;

class FocusPenLoveChecker : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<Population> population;

  // Looks the pair up for the focused penguin (null: none). An egg likes nobody.
  void Check(const Penguin* penguin);

  bool IsExistLove() const { return isExistLove; }
  const std::string& FirstPenName() const { return firstPenName; }
  const std::string& SecondPenName() const { return secondPenName; }

  // The state dump's "loveFocus": the result of the last check.
  static void RegisterDump();

 private:
  bool isExistLove = false;
  std::string firstPenName;
  std::string secondPenName;
};

}  // namespace HomeScene
