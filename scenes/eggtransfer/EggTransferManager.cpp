/*
 * Builds the transfer screen from its layout and moves it between the choice, export and import
 * panels. Build finds the widgets, Init then wires what Build found, Setup puts the colony's code
 * into the export panel, and Open shows the choice. On import a code first passes
 * checkImportedCode, which leaves its records in decryptedData; after the player confirms, they
 * are converted and handed to cbImport. Widgets that Build could not find leave empty Refs, and
 * the steps that need them are skipped.
 */
#include "scenes/eggtransfer/EggTransferManager.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/FontChecker.h"
#include "framework/text/IngameTextManager.h"
#include "scenes/eggtransfer/EggTransferExportPanel.h"
#include "scenes/eggtransfer/EggTransferImportPanel.h"
#include "scenes/eggtransfer/EggTransferSelectPanel.h"
#include "scenes/eggtransfer/EggTransferStableUI.h"
#include "scenes/eggtransfer/TransferCodeReader.h"
#include "scenes/eggtransfer/TransferImport.h"

namespace EggTransferScene {

namespace {

using engine::SceneObject;

// Gives null both when no object has the name and when the object lacks a T, so callers can store
// the result in a Ref and leave the test to the place of use.
template <class T>
T* findIn(SceneObject& root, const char* name) {
  SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

// Searches below the button itself, since several buttons have a child named "Text". A missing
// button gives a null label.
engine::ui::Text* labelOf(engine::ui::Button* button) {
  return button ? findIn<engine::ui::Text>(button->object(), "Text") : nullptr;
}

void playTransferSe(CommonMorvel::SE se) { CommonMorvel::SoundManager::Instance().PlaySe(se); }

// Holds the screen built last. Build assigns it on both of its paths, and Current reads it.
engine::Ref<EggTransferManager>& currentTransferScreen() {
  static engine::Ref<EggTransferManager> screen;
  return screen;
}

}  // namespace

EggTransferManager& EggTransferManager::Build() {
  auto loaded = engine::ui::LayoutFile::load(LayoutName);
  // The loader returns either a layout or an error text, so finding the string means that loading
  // failed.
  if (auto* err = std::get_if<std::string>(&loaded)) {
    // Without its layout the screen is an empty canvas: the game goes on, the error line names the file.
    engine::Log::error(*err);
    auto& empty = SceneObject::create("EggTransfer");
    engine::ui::Canvas::setup(empty, 0);
    auto& bare = empty.addComponent<EggTransferManager>();
    currentTransferScreen() = &bare;
    return bare;
  }
  SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  auto& m = root.addComponent<EggTransferManager>();
  // Set before the widgets are found and before Init runs, so Current can already return a screen
  // that is not wired yet.
  currentTransferScreen() = &m;
  root.addComponent<CommonMorvel::FontChecker>();
  m.closeButton = findIn<engine::ui::Button>(root, "CloseButton");
  m.eggButton = findIn<engine::ui::Button>(root, "EggButton");
  m.frontCover = engine::ui::findByName(root, "FrontCover");
  m.eggImg = engine::ui::Sprite::load(EggPicture);
  // The components of the title area and the panels are added here, on objects the layout names.
  // Each searches for its widgets below its own object, and without that object the matching Ref
  // in m stays empty.
  if (auto* o = engine::ui::findByName(root, "StableUI")) {
    auto& ui = o->addComponent<EggTransferStableUI>();
    ui.textTitle = findIn<engine::ui::Text>(*o, "TextTitle");
    ui.textExplanation = findIn<engine::ui::Text>(*o, "TextExplanation");
    m.stableUI = &ui;
  }
  if (auto* o = engine::ui::findByName(root, "SelectPanel")) {
    auto& panel = o->addComponent<EggTransferSelectPanel>();
    panel.exportButton = findIn<engine::ui::Button>(*o, "ExportButton");
    panel.importButton = findIn<engine::ui::Button>(*o, "ImportButton");
    m.selectPanel = &panel;
  }
  if (auto* o = engine::ui::findByName(root, "ExportPanel")) {
    auto& panel = o->addComponent<EggTransferExportPanel>();
    panel.inputField = findIn<engine::ui::InputField>(*o, "ExportField");
    panel.copyButton = findIn<engine::ui::Button>(*o, "CopyButton");
    panel.copyBtnText = labelOf(panel.copyButton.get());
    m.exportPanel = &panel;
  }
  if (auto* o = engine::ui::findByName(root, "ImportPanel")) {
    auto& panel = o->addComponent<EggTransferImportPanel>();
    panel.inputField = findIn<engine::ui::InputField>(*o, "ImportField");
    panel.importButton = findIn<engine::ui::Button>(*o, "ImportDecideButton");
    panel.pasteButton = findIn<engine::ui::Button>(*o, "PasteButton");
    panel.errorText = findIn<engine::ui::Text>(*o, "ErrorText");
    m.importPanel = &panel;
  }
  return m;
}

EggTransferManager* EggTransferManager::Current() { return currentTransferScreen().get(); }

void EggTransferManager::Init() {
  const auto& texts = CommonMorvel::IngameTextManager::Instance().EggTransfer;
  engine::Ref<EggTransferManager> self(this);
  if (auto* b = closeButton.get())
    b->onClick.add([self] {
      if (self) self->onCloseBtn();
    });
  if (auto* b = eggButton.get())
    b->onClick.add([self] {
      if (self) self->onEggBtn();
    });
  if (auto* ui = stableUI.get()) ui->Init(texts.Content.StableUI);
  if (auto* panel = selectPanel.get()) {
    panel->cbExport = [self] {
      if (self) self->onExportSelectBtn();
    };
    panel->cbImport = [self] {
      if (self) self->onImportSelectBtn();
    };
    panel->Init(texts.Content.SelectUI);
    // The choice starts visible and the other two panels hidden; CurrentPanel reads these active
    // flags.
    panel->SetActive(true);
  }
  if (auto* panel = exportPanel.get()) {
    panel->Init(texts.Content.ExportUI);
    panel->SetActive(false);
  }
  if (auto* panel = importPanel.get()) {
    panel->cbBtn = [self](const std::string& code) {
      if (self) self->onImportBtn(code);
    };
    panel->Init(texts.Content.ImportUI);
    panel->SetActive(false);
  }
  // The bare screen made after a failed load has no FontChecker, hence the test.
  if (auto* checker = object().getComponent<CommonMorvel::FontChecker>()) checker->Check();
}

// The code is made once, at this call. Later changes to the colony reach the export panel only
// through another Setup.
void EggTransferManager::Setup(const HomeScene::PopulationData& populationData) {
  if (auto* panel = exportPanel.get()) panel->SetCode(TransferImport::getExportCode(populationData));
}

// Returns to the choice whatever was showing when the screen was closed, and lowers a cover that a
// confirmed import left up. The screen itself is shown last, once its panels are in order.
// isSkipHashCheck keeps its value.
void EggTransferManager::Open() {
  setFrontCover(false);
  if (auto* panel = selectPanel.get()) panel->SetActive(true);
  if (auto* panel = exportPanel.get()) panel->SetActive(false);
  if (auto* panel = importPanel.get()) panel->SetActive(false);
  SetActive(true);
}

// Worked out from the active flags instead of being stored, so it cannot drift from what is shown.
// Select is also the answer when neither of the other panels exists.
EggTransferManager::Panel EggTransferManager::CurrentPanel() const {
  if (const auto* p = exportPanel.get(); p && p->object().activeSelf()) return Panel::Export;
  if (const auto* p = importPanel.get(); p && p->object().activeSelf()) return Panel::Import;
  return Panel::Select;
}

const std::string& EggTransferManager::ExportCode() const {
  static const std::string none;
  const auto* p = exportPanel.get();
  return p ? p->Code() : none;
}

void EggTransferManager::onExportSelectBtn() {
  if (auto* panel = selectPanel.get()) panel->SetActive(false);
  if (auto* panel = exportPanel.get()) panel->Open();
}

void EggTransferManager::onImportSelectBtn() {
  if (auto* panel = selectPanel.get()) panel->SetActive(false);
  // Passing the flag lets the warning appear at once when the egg was pressed before this panel
  // was opened.
  if (auto* panel = importPanel.get()) panel->Open(isSkipHashCheck);
}

// Turns the digest comparison off, and no method of this class turns it on again. The warning is
// written here for an import panel that is already open; one opened later gets it from Open.
void EggTransferManager::onEggBtn() {
  playTransferSe(CommonMorvel::SE::PonConfirm);
  isSkipHashCheck = true;
  if (auto* panel = importPanel.get()) panel->SetErrorText(TransferCodeReader::WarningSkipHash);
}

void EggTransferManager::onCloseBtn() {
  playTransferSe(CommonMorvel::SE::PonCancel);
  SetActive(false);
}

// A refused code ends here with its error line shown and no dialog. For an accepted one the cover
// goes up before the dialog; cancelling lowers it, while OK leaves it up and goes on with the
// records already in decryptedData.
void EggTransferManager::onImportBtn(const std::string& code) {
  if (!checkImportedCode(code)) return;
  setFrontCover(true);
  const auto& texts = CommonMorvel::IngameTextManager::Instance().EggTransfer.Dialog;
  engine::Ref<EggTransferManager> self(this);
  CommonMorvel::GlobalDialog::Instance().DisplaySelectDialog(
      eggImg, texts.Main, texts.Cancel, texts.OK,
      [self] {
        if (self) self->setFrontCover(false);
      },
      [self] {
        if (self) self->onDecideUseImportData();
      });
}

bool EggTransferManager::checkImportedCode(const std::string& code) {
  auto reading = TransferCodeReader::Read(code, isSkipHashCheck);
  if (reading.error != TransferCodeReader::Error::None) {
    // The log gets the full reason, the player only the short error line.
    engine::Log::warning("引き継ぎコードを受け付けません: " + reading.reason);
    if (auto* panel = importPanel.get()) panel->SetErrorText(TransferCodeReader::ErrorLine(reading.error));
    return false;
  }
  // Reached only with Error::None, when the reading has its data. A refused code returns earlier
  // and leaves the records of the last accepted code in place.
  decryptedData = std::move(reading.data);
  // A good code clears an earlier error; the warning stays while the digest is not compared.
  if (auto* panel = importPanel.get()) panel->SetErrorText(isSkipHashCheck ? TransferCodeReader::WarningSkipHash : "");
  return true;
}

void EggTransferManager::onDecideUseImportData() {
  // Guards the dereference below: decryptedData is empty until a code has been accepted.
  if (!decryptedData) return;
  HomeScene::PopulationData populationData = TransferImport::ToPopulationData(*decryptedData);
  engine::Log::info("引き継ぎデータを使用: " + std::to_string(populationData.PenguinDatas.size()) + "羽");
  if (cbImport) cbImport(populationData);
}

void EggTransferManager::setFrontCover(bool isActive) {
  if (auto* cover = frontCover.get()) cover->setActive(isActive);
}

}  // namespace EggTransferScene
