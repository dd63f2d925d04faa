/*
 * Assembles the item side of the home scene. Build adds the catalogue, the picture tables and the
 * placement manager as components of the managers object, fills them, and hands the placement
 * manager to the home. The helpers above it make the cursor, the overlay and the tints; a model or
 * layout that fails to load is left out and the rest is still built. Register is a separate step
 * that announces templates, scenes and dump entries.
 */
#include "home/item/ItemSceneParts.h"

#include <string>
#include <variant>

#include "economy/item/CommonImageDataBase.h"
#include "economy/item/ItemBackDataBase.h"
#include "economy/item/ItemCatalogueFile.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/ui/LayoutFile.h"
#include "home/Cursor.h"
#include "home/HomeManager.h"
#include "home/furniture/ItemTemplates.h"
#include "home/item/ItemDump.h"
#include "home/item/ItemSlotManager.h"
#include "home/put/ItemPutManager.h"
#include "home/put/ItemPutUI.h"
#include "home/put/PlacementDump.h"
#include "scenes/nengo/NengoCaptureManager.h"
#include "simulation/population/Population.h"

namespace HomeScene {

namespace {

// The cursor sits under a holder object, which it also keeps as defaultParent. If the model does
// not load, the cursor is still made and initialised, just without a mesh, so the caller can rely
// on a valid reference.
Cursor& buildCursor() {
  auto& home = engine::SceneObject::create("CursorHome");
  auto& o = engine::SceneObject::create("Cursor", &home.transform());
  auto& cursor = o.addComponent<Cursor>();
  cursor.defaultParent = &home;
  if (auto mesh = engine::ModelRecipe::load("Models/Item/Cursor")) {
    auto mat = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "Cursor");
    auto& model = engine::SceneObject::create("Model", &o.transform());
    model.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{mat});
  }
  cursor.Init();
  return cursor;
}

ItemPutUI* buildOverlay() {
  auto loaded = engine::ui::LayoutFile::load(ItemPutUI::LayoutName);
  // The loader gives either a layout or an error text. On an error itemPutUI ends up null.
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return nullptr;
  }
  return &ItemPutUI::Bind(std::get<engine::ui::LayoutFile>(loaded).build(nullptr));
}

// The tints shown on an item while it is placed: its own colours, greener where it may stand and redder
// where it may not.
engine::MaterialPtr tint(const char* name, engine::Color c) {
  auto m = engine::Material::create(engine::ShaderKind::Toon, c, name);
  m->setFloat(engine::prop::glossiness(), 0.2f);
  return m;
}

}  // namespace

void ItemSceneParts::Build(engine::SceneObject& managers, Population& population, HomeManager& home) {
  auto& names = managers.addComponent<Common::ItemNameTable>();
  auto& catalogue = managers.addComponent<Common::ItemDataBase>();
  // Linked before the load below, which is given both the catalogue and the name table.
  catalogue.nameTable = &names;
  Common::ItemCatalogueFile::Load(catalogue, names);
  auto& backs = managers.addComponent<Common::ItemBackDataBase>();
  backs.spriteList = {"Sprites/Item/SlotBackHat", "Sprites/Item/SlotBackFurniture", "Sprites/Item/SlotBackCarpet",
                      "Sprites/Item/SlotBackBackGround"};
  auto& images = managers.addComponent<Common::CommonImageDataBase>();
  images.presentImage.sprite = engine::ui::Sprite::load("Sprites/Item/GiftBox");
  images.blueCoinImage.sprite = engine::ui::Sprite::load("Sprites/Inline/coin02ui");
  images.notifyInviteImage.sprite = engine::ui::Sprite::load("Sprites/Home/NotifyInvite");

  auto& put = managers.addComponent<ItemPutManager>();
  put.population = &population;
  put.itemPutUI = buildOverlay();
  put.cursor = &buildCursor();
  // The first tint keeps green at 1.0 and lowers red to 0.78 and blue to 0.74; the second keeps
  // red and halves the other two.
  put.matOk = tint("ItemPutOk", {0.78f, 1.0f, 0.74f, 1});
  put.matNg = tint("ItemPutNg", {1.0f, 0.5f, 0.5f, 1});
  put.furnitureParent = &engine::SceneObject::create("FurnitureParent");
  put.carpetParent = &engine::SceneObject::create("CarpetParent");
  // Handed over last, when the fields above are set.
  home.itemPutManager = &put;
}

// Call this after SceneName::RegisterAll, which the item box's RegisterScene relies on.
void ItemSceneParts::Register() {
  Equipment::ItemTemplates::Register();
  ItemSlotScene::ItemSlotManager::RegisterScene();
  NengoCapture::NengoCaptureManager::RegisterScene();
  ItemSlotScene::ItemDump::Register();
  PlacementDump::Register();
}

}  // namespace HomeScene
