#pragma once
// The focused penguin and its renaming through the common text entry.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

class Penguin;
class Population;

class PenNameEditManager : public engine::Component {
 public:
  static constexpr const char* DeadWarning = "死んでいるので名前をつけられない";

  // Set in the scene: where the renamed penguin is looked up when the name is confirmed.
  engine::Ref<Population> population;
  std::function<void(bool)> cbPenguinReference;

  void SetTargetPen(Penguin* penguin);
  void ClearTargetPen();
  void ShowEditDialog();
  int GetFocusPenId() const;

  // The penguin the open dialog renames (-1 when none is open).
  int EditingPenId() const { return editingPenId; }
  // The longest name in the current display language.
  static int NameLimit();

 private:
  void onDecideName(const std::string& name);
  void onCancel();
  Penguin* findLiving(int id) const;

  engine::Ref<Penguin> targetPen;
  int editingPenId = -1;
};

}  // namespace HomeScene
