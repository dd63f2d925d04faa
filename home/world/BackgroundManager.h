#pragma once
// Chooses the background when its object starts: the event background while the event period runs, else
// the default one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "home/world/BgBase.h"

namespace Background {

class BackgroundManager : public engine::Component {
 public:
  engine::Ref<BgBase> bgDefault;
  engine::Ref<BgBase> bgEvent;

  void Start() override;

  // The background shown, or null before the choice.
  BgBase* Current() const { return current.get(); }
  bool IsEventRunning() const { return isEventRunning; }

 private:
  engine::Ref<BgBase> current;
  bool isEventRunning = false;
};

}  // namespace Background
