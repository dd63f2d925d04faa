/*
 * Keeps the chosen display type as a number under one save key.
 */
#include "home/label/PenNameLabelSettingManager.h"

#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

int PenNameLabelSettingManager::LoadSetting() {
  const int stored = SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_PEN_NAME_LABEL_DISPLAY, DefaultDispType);
  // The range is checked on reading, not on saving: a stored 4 or -1 comes back as 3.
  return stored >= 0 && stored < DispTypeNum ? stored : DefaultDispType;
}

void PenNameLabelSettingManager::SaveSetting(int dispTypeIndex) {
  SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_PEN_NAME_LABEL_DISPLAY, dispTypeIndex);
}

}  // namespace Common
