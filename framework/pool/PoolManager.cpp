/*
 * Fills one pool per setting over several frames, hands out hidden copies and destroys surplus
 * ones later. Init starts corInit, which calls back once the filling is done and then goes on into
 * the endless loop of corShrink. The pools are made in the order of poolSettings, and corShrink
 * pairs the two lists by index.
 */
#include "framework/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace CommonMorvel {

void PoolManager::Init(std::function<void()> cb) { startRoutine(corInit(std::move(cb))); }

engine::SceneObject* PoolManager::makeCopy(const PoolSetting& setting, Pool& pool) {
  engine::SceneObject* copy = engine::Templates::instance().instantiate(setting.pooledTemplate);
  if (!copy) return nullptr;
  pool.Add(*copy);
  return copy;
}

engine::Routine PoolManager::corInit(std::function<void()> cb) {
  poolList_.clear();
  ready_ = false;
  // The loop keeps its place in poolSettings across frames, so the list must not grow or be
  // replaced until the filling ends.
  for (const auto& setting : poolSettings) {
    auto pool = std::make_unique<Pool>();
    pool->Init(setting.pooledObjType, setting.countPreInit, setting.countMax, setting.parentName);
    // Moving the unique_ptr leaves the Pool itself in place, so this reference stays valid while
    // poolList_ grows.
    Pool& p = *pool;
    poolList_.push_back(std::move(pool));
    for (int i = 0; i < setting.countPreInit; ++i) {
      makeCopy(setting, p);
      co_await engine::nextFrame();
    }
  }
  ready_ = true;
  if (cb) cb();
  co_await engine::nextFrame();
  co_await corShrink();
}

engine::Routine PoolManager::corShrink() {
  while (true) {
    co_await engine::seconds(checkSpan);
    for (std::size_t i = 0; i < poolSettings.size() && i < poolList_.size(); ++i) {
      const auto& setting = poolSettings[i];
      Pool& pool = *poolList_[i];
      // Used copies count too: with countPreInit 5 and 8 copies, up to 3 go, one per round and
      // only hidden ones.
      if (pool.GetObjCountInPool() <= setting.countPreInit) continue;
      engine::SceneObject* free = pool.GetFreeObject();
      if (!free) continue;
      pool.Remove(*free);
      free->destroy();
      co_await engine::nextFrame();
    }
  }
}

Pool* PoolManager::FindPool(PooledObjType type) {
  for (auto& p : poolList_)
    if (p->pooledObjType() == type) return p.get();
  return nullptr;
}

const PoolManager::PoolSetting* PoolManager::findSetting(PooledObjType type) const {
  for (auto& s : poolSettings)
    if (s.pooledObjType == type) return &s;
  return nullptr;
}

engine::SceneObject* PoolManager::GetPooledObject(PooledObjType type) {
  Pool* pool = FindPool(type);
  const PoolSetting* setting = findSetting(type);
  if (!pool || !setting) {
    // Asked before the pools are filled, or for a kind without a setting: nothing to hand out.
    engine::Log::error(std::string("プールがありません: ") + PoolDefine::Name(type));
    return nullptr;
  }
  // A free copy is handed out even at the maximum; countMax limits only the making of new ones.
  if (auto* free = pool->GetFreeObject()) return free;
  if (setting->countMax != -1 && pool->GetObjCountInPool() >= setting->countMax) {
    engine::Log::warning("許容を超えた数のオブジェクトを生成しようとしています。");
    return nullptr;
  }
  return makeCopy(*setting, *pool);
}

}  // namespace CommonMorvel
