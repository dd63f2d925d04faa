#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/pool/Pool.h"

namespace CommonMorvel {

// Pools of the home scene's short-lived objects: filled one copy per frame at start, grown on demand up to
// a maximum, shrunk back slowly while copies stay free.
class PoolManager : public engine::Component {
 public:
  struct PoolSetting {
    PooledObjType pooledObjType = PooledObjType::Penguin01;
    std::string pooledTemplate;  // name of a registered template
    int countPreInit = 0;
    int countMax = -1;  // -1: no limit
    std::string parentName;
  };

  float checkSpan = 1.0f;
  std::vector<PoolSetting> poolSettings;

  // Starts filling; cb comes once every pool holds its initial copies.
  void Init(std::function<void()> cb);
  // A hidden copy of the kind (the caller positions and shows it), or null when the maximum is reached.
  engine::SceneObject* GetPooledObject(PooledObjType type);

  Pool* FindPool(PooledObjType type);
  bool IsReady() const { return ready_; }
  const std::vector<std::unique_ptr<Pool>>& poolList() const { return poolList_; }

 private:
  engine::Routine corInit(std::function<void()> cb);
  engine::Routine corShrink();
  const PoolSetting* findSetting(PooledObjType type) const;
  engine::SceneObject* makeCopy(const PoolSetting& setting, Pool& pool);

  std::vector<std::unique_ptr<Pool>> poolList_;
  bool ready_ = false;
};

}  // namespace CommonMorvel
