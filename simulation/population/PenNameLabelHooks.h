#pragma once
// What the colony tells the home scene's name labels: a penguin placed, renamed or gone, and when to
// apply the display type. The labels live in the home scene, which builds on the colony.
#include <memory>

namespace HomeScene {

class Penguin;

class PenNameLabelHooks {
 public:
  virtual ~PenNameLabelHooks() = default;
  virtual void SetLabelInfo(Penguin& pen) = 0;
  virtual void UpdateLabel(Penguin& pen) = 0;
  virtual void RemoveLabel(int id) = 0;
  virtual void DisplayLabelsByDispType() = 0;
  // Expires when the labels are gone, so that the colony stops telling them.
  virtual std::weak_ptr<const void> HooksLifeToken() const = 0;
};

}  // namespace HomeScene
