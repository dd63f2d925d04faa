/*
 * Chains tweens on one object by rewriting the steps' completion entries before the first one
 * starts. SerialPlay gives every step but the last a closure that starts its successor; the
 * completion message arrives in receiveMessage, which runs that closure and counts it off. The
 * component destroys itself when waitCount reaches zero.
 */
#include "framework/utility/KurvoExtention.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/utility/KurvoParam.h"

namespace CommonMorvel {

using engine::tween::Table;
using engine::tween::Value;

namespace {
constexpr const char* kHandleMethod = "HandleTweenComplete";
}

void KurvoExtention::SerialPlay(engine::SceneObject& target, std::vector<Step> param) {
  if (param.empty() || target.destroyed()) return;
  // Built from the back: each step's table carries the start of the step after it (by value, so the
  // chain owns itself and frees itself as it runs).
  engine::Ref<engine::SceneObject> self(&target);
  // Backwards, because next copies param[i], which must already hold its own link. With three
  // steps, i = 2 writes into step 1, then i = 1 copies that finished step into step 0.
  for (std::size_t i = param.size() - 1; i > 0; --i) {
    std::function<void()> startNext = [self, next = param[i]] {
      if (engine::SceneObject* o = self.get(); o && !o->destroyed() && next.first) next.first(*o, next.second);
    };
    Table& before = param[i - 1].second;
    before[KurvoParam::Itw::oncomplete] = std::string(kHandleMethod);
    before[KurvoParam::Itw::oncompletetarget] = self;
    before[KurvoParam::Itw::oncompleteparams] = std::move(startNext);
  }
  int chained = static_cast<int>(param.size()) - 1;
  // Added, not assigned, because chains on one target share the component: 3 steps and 2 steps
  // give 2 + 1 = 3 completions.
  if (chained > 0) target.getOrAddComponent<KurvoExtention>().waitCount += chained;
  auto& [op, table] = param.front();
  if (op) op(target, table);
}

void KurvoExtention::HandleTweenComplete(const Value& param) {
  if (auto* next = std::get_if<std::function<void()>>(&param); next && *next) (*next)();
  --waitCount;
  if (waitCount <= 0) object().world().destroy(*this);
}

bool KurvoExtention::receiveMessage(const std::string& method, const Value& param) {
  if (method != kHandleMethod) return false;
  HandleTweenComplete(param);
  return true;
}

}  // namespace CommonMorvel
