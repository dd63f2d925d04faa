#pragma once
// The egg transfer screen: a colony leaves as one line of text (export) and arrives as eggs (import).
// Loaded over the home scene while the home starts and hidden until the home opens it.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/SceneBase.h"
#include "scenes/eggtransfer/TransferData.h"
#include "simulation/population/PopulationData.h"

namespace engine::ui {
class Button;
}

namespace EggTransferScene {

class EggTransferExportPanel;
class EggTransferImportPanel;
class EggTransferSelectPanel;
class EggTransferStableUI;

class EggTransferManager : public CommonMorvel::SceneBase {
 public:
  static constexpr const char* LayoutName = "CanvasEggTransfer";
  static constexpr const char* EggPicture = "Sprites/EggTransfer/Egg";
  // The interface names of its widgets, which the layout must hold.
  static constexpr std::array<const char*, 15> ElementNames = {
      "ExportButton", "ImportButton", "CopyButton", "PasteButton", "ImportDecideButton",
      "ErrorText",    "EggButton",    "CloseButton", "ExportField", "ImportField",
      "StableUI",     "SelectPanel",  "ExportPanel", "ImportPanel", "FrontCover"};

  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<EggTransferStableUI> stableUI;
  engine::Ref<EggTransferSelectPanel> selectPanel;
  engine::Ref<EggTransferExportPanel> exportPanel;
  engine::Ref<EggTransferImportPanel> importPanel;
  engine::ui::Sprite eggImg;
  engine::Ref<engine::SceneObject> frontCover;
  engine::Ref<engine::ui::Button> eggButton;
  // Set by the home: the imported colony, every penguin a new egg.
  std::function<void(const HomeScene::PopulationData&)> cbImport;
  std::optional<TransferData::PopulationData> decryptedData;
  bool isSkipHashCheck = false;

  // Builds the screen from its layout as the root of the scene being built.
  static EggTransferManager& Build();
  // The screen of the running home scene, shown or hidden; null when none is loaded.
  static EggTransferManager* Current();

  void Init();
  // The code of the colony of this moment goes into the export panel.
  void Setup(const HomeScene::PopulationData& populationData);
  void Open();

  enum class Panel { Select, Export, Import };
  Panel CurrentPanel() const;
  const std::string& ExportCode() const;

 private:
  void onExportSelectBtn();
  void onImportSelectBtn();
  void onEggBtn();
  void onCloseBtn();
  void onImportBtn(const std::string& code);
  bool checkImportedCode(const std::string& code);
  void onDecideUseImportData();
  void setFrontCover(bool isActive);
};

}  // namespace EggTransferScene
