#include "home/PostEffectManager.h"

#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

void PostEffectManager::Save(bool isEnable) { SaveManager::Instance().SaveBool(SaveKeyDefine::KEY_POST_EFFECT, isEnable); }

bool PostEffectManager::IsPostEffectEnable() {
  // On by default on one phone system and off on the other; the store's system decides.
  return SaveManager::Instance().LoadBoolByOS(SaveKeyDefine::KEY_POST_EFFECT, true, false);
}

}  // namespace Common
