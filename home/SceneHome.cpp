#include "home/SceneHome.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "economy/event/EventNoticeManager.h"
#include "economy/event/ImageDialog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/pool/PoolManager.h"
#include "framework/scene/SceneName.h"
#include "home/Attractor.h"
#include "home/AttractorManager.h"
#include "home/FocusPenLoveChecker.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeViewFraming.h"
#include "home/HomeDump.h"
#include "home/HomeKeyboard.h"
#include "home/HomeUI.h"
#include "home/item/ItemSceneParts.h"
#include "home/PostEffectManager.h"
#include "home/label/PenNameLabelScene.h"
#include "home/label/PenNameLabelSettingManager.h"
#include "home/world/WorldDump.h"
#include "home/world/WorldScene.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "simulation/world/OneDayTimeManager.h"
#include "home/CoinGetPopup.h"
#include "home/MoneyScore.h"
#include "home/MorvelAppNoticeChecker.h"
#include "home/Title.h"
#include "home/review/ReviewRewardUI.h"
#include "home/screenshot/ScreenShotResultUI.h"
#include "economy/review/PlayerShareScreenShotManager.h"
#include "economy/review/ReviewManager.h"
#include "scenes/credit/StorePageSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/text/IngameTextManager.h"
#include "home/EggTransferOpenCommand.h"
#include "home/HomeManager.h"
#include "simulation/field/FieldItems.h"
#include "simulation/field/MealManager.h"
#include "home/HomeTouchManager.h"
#include "home/HomePhysicsParts.h"
#include "home/HomeSetting.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/deadpen/DeadPenManager.h"
#include "simulation/emotion/PenguinEmotion.h"
#include "simulation/emotion/PenguinEmotionBase.h"
#include "simulation/penguin/Penguin.h"
#include "simulation/penguin/PenguinMatHolder.h"
#include "simulation/penguin/PenguinMatPool.h"
#include "simulation/penguin/PenguinUtil.h"
#include "simulation/population/Population.h"
#include "simulation/population/PopulationDataManager.h"
#include "simulation/reward/RewardPenDnaBase.h"
#include "home/reward/RewardSceneParts.h"

namespace HomeScene {

using CommonMorvel::PooledObjType;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr const char* kFirstPenAsset = "Data/Penguin/FirstPenData";
constexpr const char* kFirstPenDnaAsset = "Data/Penguin/FirstPenDnaElement";
constexpr const char* kGhostSprite = "Sprites/Penguin/DeadPen";
constexpr const char* kDeadPenTemplate = "DeadPen";

// The models are drawn at this size on the field, so that a penguin reads well from the home camera.
constexpr float kModelScale = 1.25f;

// Where the parts of each form sit, in the model's space (the front is +z). `emotion` is the balloon's
// right-hand anchor beside the head, a little towards the camera so that the body does not cover the
// balloon's tail; the left-hand one mirrors it.
struct FormLayout {
  PooledObjType type;
  const char* model;
  Vec3 mouth, head, hip, nameLabel, emotion;
  float shadowRadius;
  float colliderRadius, colliderHeight;
};

constexpr FormLayout kForms[] = {
    {PooledObjType::Penguin01, "Models/Penguin/Penguin01", {0, 0.7f, 0.7f}, {0, 1.34f, 0}, {0, 0.3f, -0.6f},
     {0, 1.8f, 0}, {1.15f, 0.95f, -0.6f}, 0.62f, 0.56f, 1.34f},
    {PooledObjType::Penguin02, "Models/Penguin/Penguin02", {0, 0.97f, 1.0f}, {0, 1.6f, 0}, {0, 0.3f, -0.76f},
     {0, 2.1f, 0}, {1.35f, 1.15f, -0.75f}, 0.8f, 0.72f, 1.6f},
    {PooledObjType::Penguin03, "Models/Penguin/Penguin03", {0, 1.4f, 1.15f}, {0, 2.06f, 0}, {0, 0.4f, -0.86f},
     {0, 2.6f, 0}, {1.55f, 1.6f, -0.85f}, 0.98f, 0.88f, 2.08f},
};

// The pools of the three forms: enough ready copies for a usual colony, and maxima that bound the scene.
struct PoolSize {
  int countPreInit, countMax;
};
constexpr PoolSize kPenguinPools[] = {{3, 50}, {3, 50}, {10, 100}};

SceneObject& point(const char* name, engine::Transform& parent, const Vec3& at) {
  auto& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

engine::MaterialPtr whiteToon(const char* name) {
  return engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, name);
}

SceneObject& buildPenguin(const FormLayout& form, engine::Transform* parent) {
  auto& root = SceneObject::create(CommonMorvel::PoolDefine::Name(form.type), parent);
  root.setTag(HomeSetting::TagPenguin);
  root.setLayer(HomeSetting::ObjectLayer::Penguin);
  auto& penguin = root.addComponent<Penguin>();
  penguin.penguinCollision = &root.addComponent<PenguinCollision>();
  HomePhysicsParts::PenguinBody(root, form.colliderRadius * kModelScale, form.colliderHeight * kModelScale);

  auto& body = SceneObject::create("Body", &root.transform());
  body.setLayer(HomeSetting::ObjectLayer::Penguin);
  body.transform().setLocalScale(Vec3(kModelScale));
  static const auto placeholder = whiteToon("PenguinUnset");
  body.addComponent<engine::MeshRenderer>(engine::ModelRecipe::load(form.model),
                                          std::vector<engine::MaterialPtr>{placeholder, placeholder});
  penguin.tranBody = &body;
  penguin.tranMoutn = &point("Mouth", body.transform(), form.mouth);
  penguin.tranHead = &point("Head", body.transform(), form.head);
  penguin.tranHip = &point("Hip", body.transform(), form.hip);
  penguin.tranNameLabel = &point("NameLabel", root.transform(), form.nameLabel * kModelScale);

  auto& shadow = SceneObject::create("Shadow", &root.transform());
  const float r = form.shadowRadius * kModelScale;
  shadow.addComponent<engine::BlobShadow>().setSize({r, r * 0.9f});
  penguin.shadow = &shadow.addComponent<PenguinShadow>();

  // The emotion balloon and its two anchors hang from the root, which does not turn, so that they stay
  // on the screen's right and left of the head whatever the body's heading.
  auto& balloon = SceneObject::create("Emotion", &root.transform());
  balloon.setLayer(HomeSetting::ObjectLayer::Penguin);
  auto& emotion = root.addComponent<PenguinEmotion>();
  emotion.emotionSpriteRen = &balloon.addComponent<engine::SpriteRenderer>();
  const Vec3 right = form.emotion * kModelScale;
  auto anchor = [&emotion](PenguinEmotion::DispPos pos) -> engine::Ref<SceneObject>& {
    return emotion.trans[static_cast<std::size_t>(pos)];
  };
  anchor(PenguinEmotion::DispPos::Right) = &point("EmotionRight", root.transform(), right);
  anchor(PenguinEmotion::DispPos::Left) = &point("EmotionLeft", root.transform(), {-right.x, right.y, right.z});
  emotion.bodyTran = &body;
  emotion.Init();
  penguin.penEmo = &emotion;
  return root;
}

// An SVG picture drawn once into a texture: a square of `size` pixels, `pixelsPerUnit` of them to a world
// unit. Null when the file is missing or does not parse (the SVG loader has said which).
engine::SpritePtr svgSprite(const std::string& path, const std::string& textureName, int size, float pixelsPerUnit,
                            engine::Vec2 pivot) {
  engine::SpritePtr made;
  auto doc = engine::ui::SvgDocument::load(path);
  if (!doc) return made;
  auto rgba = doc->rasterize(size, size);
  engine::Image img(size, size, 4);
  auto& bytes = img.bytes();
  // Premultiplied rows from the top into straight rows from the bottom.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* s = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      std::uint8_t* d = &bytes[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4];
      const unsigned a = s[3];
      for (int c = 0; c < 3; ++c) d[c] = a ? static_cast<std::uint8_t>(std::min(255u, (s[c] * 255u + a / 2) / a)) : 0;
      d[3] = static_cast<std::uint8_t>(a);
    }
  }
  auto tex = std::make_shared<engine::Texture>(std::move(img));
  tex->setName(textureName);
  made = engine::Sprite::create(tex, pixelsPerUnit, pivot);
  return made;
}

}  // namespace

// The nine balloons, by emotion type, drawn once for every penguin: about 2.2 units wide, standing on
// their lower edge so that a bounce grows out of the anchor.
std::vector<engine::SpritePtr> EmotionSprites() {
  static const std::vector<engine::SpritePtr> sprites = [] {
    std::vector<engine::SpritePtr> made;
    for (int t = 0; t < PenguinEmotion::TypeCount; ++t) {
      const auto type = static_cast<PenguinEmotion::Type>(t);
      made.push_back(svgSprite(PenguinEmotionBase::AssetPath(type), std::string("Emotion") + PenguinEmotion::Name(type),
                               128, 58.0f, {0.5f, 0.0f}));
    }
    return made;
  }();
  return sprites;
}

namespace {

// The ghost picture: the SVG drawn once into a texture shared by every ghost.
engine::SpritePtr ghostSprite() {
  static engine::SpritePtr sprite = svgSprite(kGhostSprite, "DeadPen", 256, 100.0f, {0.5f, 0.0f});
  return sprite;
}

SceneObject& buildGhost(engine::Transform* parent) {
  auto& root = SceneObject::create("DeadPen", parent);
  root.setLayer(HomeSetting::ObjectLayer::DeadPen);
  auto& ghost = root.addComponent<DeadPen>();
  HomePhysicsParts::GhostVolume(root);
  auto& sprite = SceneObject::create("Sprite", &root.transform());
  sprite.setLayer(HomeSetting::ObjectLayer::DeadPen);
  sprite.transform().setLocalPosition({0, 0.2f, 0});
  auto& sr = sprite.addComponent<engine::SpriteRenderer>();
  sr.setSprite(ghostSprite());
  ghost.spriteTran = &sprite;
  return root;
}

HomeCameraBehavior* buildCameraAndLight(engine::Light*& homeLight) {
  // The camera stands at the home view; its opening move from the title view starts with the display
  // routine of the home controller.
  auto& homePos = SceneObject::create("HomePos");
  homePos.transform().setPosition(HomeCameraBehavior::HomeViewPosition);
  auto& camObj = SceneObject::create("HomeCamera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition(HomeCameraBehavior::HomeViewPosition);
  camObj.transform().setRotation(engine::math::fromEuler({HomeCameraBehavior::ViewPitch, 0, 0}));
  auto& cam = camObj.addComponent<engine::Camera>();
  cam.setFieldOfView(HomeViewFraming::BaseFieldOfView);
  camObj.addComponent<HomeViewFraming>();
  cam.setClipPlanes(0.5f, 900);
  auto& behavior = camObj.addComponent<HomeCameraBehavior>();
  behavior.homePosTran = &homePos;
  // The night look; the camera switches it on at night when the player wants it.
  auto& effect = camObj.addComponent<engine::PostEffect>();
  effect.setEnabled(false);
  behavior.postProcessing = &effect;
  behavior.cbIsNight = [] { return !OneDayTimeManager::Instance().IsDay(); };
  behavior.cbIsPostEffectEnable = [] { return Common::PostEffectManager::Instance().IsPostEffectEnable(); };
  behavior.cbSavePostEffect = [](bool on) { Common::PostEffectManager::Instance().Save(on); };
  HomeCameraBehavior::PlaceForOpening(camObj.transform(), homePos.transform());

  auto& lightObj = SceneObject::create("Directional Light");
  lightObj.transform().setLocalEulerAngles({50, 30, 0});
  homeLight = &lightObj.addComponent<engine::Light>();
  homeLight->setIntensity(1.0f);
  return &behavior;
}

void buildField() {
  // The field (tag "Field") and the floor below it ("BottomPlane"), then the field's look.
  SceneObject& field = HomePhysicsParts::Ground();

  auto snow = engine::Material::create(engine::ShaderKind::Toon, {0.93f, 0.95f, 0.99f, 1}, "Snow");
  snow->setFloat(engine::prop::glossiness(), 0.12f);
  if (auto mesh = engine::ModelRecipe::load("Models/World/SnowField"))
    field.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{snow});

  auto water = engine::Material::create(engine::ShaderKind::Standard, {0.10f, 0.22f, 0.38f, 1}, "Sea");
  water->setFloat(engine::prop::glossiness(), 0.55f);
  auto foam = engine::Material::create(engine::ShaderKind::Unlit, {0.85f, 0.93f, 1.0f, 1}, "Foam");
  foam->setFloat(engine::prop::alpha(), 0.55f);
  auto& sea = SceneObject::create("Sea");
  if (auto mesh = engine::ModelRecipe::load("Models/World/Sea"))
    sea.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{water, foam});
}

// The attractor under a long touch and the love focus of the followed penguin.
void buildAttractorAndLoveFocus(SceneObject& managers, Population& population, HomeManager& home) {
  auto& attractorMan = managers.addComponent<AttractorManager>();
  attractorMan.attractor = &Attractor::CreateMarker();
  auto& loveChecker = managers.addComponent<FocusPenLoveChecker>();
  loveChecker.population = &population;
  home.attractorMan = &attractorMan;
  home.focusPenLoveChecker = &loveChecker;
}

// The overlay, the money display and the title from the home canvas's layout. Without the layout the
// scene runs without them (the error line names the file).
void buildHomeCanvas(HomeManager& home) {
  auto loaded = engine::ui::LayoutFile::load("HomeCanvas");
  if (auto* err = std::get_if<std::string>(&loaded)) {
    engine::Log::error(*err);
    return;
  }
  SceneObject& root = std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
  if (auto* overlay = engine::ui::findByName(root, "HomeUI")) {
    HomeUI& ui = HomeUI::Bind(*overlay);
    ui.cbIsPostEffectEnable = [] { return Common::PostEffectManager::Instance().IsPostEffectEnable(); };
    // The name labels' saved display type.
    ui.cbLoadNameDispType = [] { return Common::PenNameLabelSettingManager::Instance().LoadSetting(); };
    home.homeUI = &ui;
  }
  if (auto* scoreObject = engine::ui::findByName(root, "MoneyScore")) {
    auto& score = scoreObject->addComponent<MoneyScore>();
    if (auto* label = engine::ui::findByName(*scoreObject, "MoneyScoreLabel"))
      score.moneyScoreLabel = label->getComponent<engine::ui::Text>();
    home.moneyScore = &score;
  }
  if (auto* titleObject = engine::ui::findByName(root, "Title")) {
    auto& title = titleObject->addComponent<Title>();
    title.image = titleObject->getComponent<engine::ui::Image>();
    for (const char* picture : {"Sprites/Home/TitleJP", "Sprites/Home/TitleCh", "Sprites/Home/TitleEn"})
      title.sprites.push_back(engine::ui::Sprite::load(picture));
    title.cbLanguage = [] { return static_cast<int>(CommonMorvel::IngameTextManager::CurrSettingLanguage()); };
    home.title = &title;
  }
}

// The camera picture's view and its sharing, and the review reward's offer, with the game's store page
// from the settings (an id or page the settings check refuses opens nothing and is left out of the text).
void buildCameraSharingAndReview(SceneObject& managers, HomeManager& home) {
  const auto store = CreditScene::StorePageSettings::Load();
  home.screenShotResultUI = ScreenShotResultUI::Create();
  auto& share = managers.addComponent<Common::PlayerShareScreenShotManager>();
  home.playerShareScreenShotManager = &share;
  auto& review = managers.addComponent<ReviewManager::ReviewManager>();
  review._iosID = store.iosID;
  review._androidID = store.androidID;
  if (auto* ui = ReviewRewardUI::Create()) {
    ui->SetupStorePage(store.iosID, store.androidID, store.storePageBase);
    if (ui->IsStorePageUsable()) share.StoreURL = ui->StorePageAddress();
    home.reviewRewardUI = ui;
  } else if (CreditScene::StorePageSettings::IsValidStoreId(store.androidID) &&
             CreditScene::StorePageSettings::IsHttpsAddress(store.storePageBase)) {
    share.StoreURL = store.storePageBase + store.androidID;
  }
}

template <class T>
std::optional<T> loadOrSay(std::optional<T> loaded, const char* what) {
  if (!loaded) engine::Log::error(std::string("ホームシーンのデータがありません：") + what);
  return loaded;
}

}  // namespace

void RegisterPenguinTemplates() {
  auto& templates = engine::Templates::instance();
  for (const FormLayout& form : kForms) {
    const FormLayout* f = &form;
    templates.add(CommonMorvel::PoolDefine::Name(form.type),
                  [f](engine::Transform* parent) -> SceneObject& { return buildPenguin(*f, parent); });
  }
  templates.add(kDeadPenTemplate, [](engine::Transform* parent) -> SceneObject& { return buildGhost(parent); });
  RegisterPenNameLabelTemplate();
}

void BuildSceneHome() {
  engine::Light* homeLight = nullptr;
  HomeCameraBehavior* cameraBehavior = buildCameraAndLight(homeLight);
  buildField();
  BuildWorld(*homeLight);

  auto& managers = SceneObject::create("HomeManagers");

  auto& pools = managers.addComponent<CommonMorvel::PoolManager>();
  for (int i = 0; i < 3; ++i) {
    const FormLayout& form = kForms[i];
    pools.poolSettings.push_back({form.type, CommonMorvel::PoolDefine::Name(form.type), kPenguinPools[i].countPreInit,
                                  kPenguinPools[i].countMax, std::string("Pool") + CommonMorvel::PoolDefine::Name(form.type)});
  }
  // Meals, coins and droppings: their managers and pool settings, before the pools fill.
  FieldItems fieldItems = FieldItems::Build(managers.transform(), pools);

  auto& dataMan = managers.addComponent<PopulationDataManager>();
  auto& penDataMan = managers.addComponent<PenguinDataManager>();
  if (auto a = loadOrSay(PenguinDataAsset::Load(kFirstPenAsset), kFirstPenAsset)) penDataMan.firstPenAsset = *a;
  if (auto a = loadOrSay(PenguinDnaElementAsset::Load(kFirstPenDnaAsset), kFirstPenDnaAsset))
    penDataMan.firstPenDnaElemAsset = *a;

  auto& rewards = managers.addComponent<Common::RewardPenDnaBase>();
  for (int t = 0; t < Common::RewardPenDnaBase::TypeCount; ++t) {
    auto path = Common::RewardPenDnaBase::AssetPath(static_cast<Common::RewardPenDnaBase::Type>(t));
    auto a = loadOrSay(PenguinDnaElementAsset::Load(path), path.c_str());
    rewards.dnaAssets.push_back(a ? *a : penDataMan.firstPenDnaElemAsset);
  }

  auto& util = managers.addComponent<PenguinUtil>();
  auto& matPool = managers.addComponent<PenguinMatPool>();
  auto& matHolder = managers.addComponent<PenguinMatHolder>();
  matHolder.mats = {engine::Material::create(engine::ShaderKind::Standard, {1, 1, 1, 1}, "PenguinStandard"),
                    engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "PenguinToon")};
  managers.addComponent<PenguinEmotionBase>().emotionSprites = EmotionSprites();
  auto& deadPens = managers.addComponent<DeadPenManager>();
  deadPens.deadPenTemplate = kDeadPenTemplate;

  auto& population = managers.addComponent<Population>();
  population.populationDataMan = &dataMan;
  population.penguinDataMan = &penDataMan;
  population.penguinUtil = &util;
  population.penguinMatPool = &matPool;
  population.deadPenManager = &deadPens;

  auto& home = managers.addComponent<HomeManager>();
  home.poolManager = &pools;
  home.population = &population;
  home.mealManager = &fieldItems.mealManager;
  buildHomeCanvas(home);
  CoinGetPopup::Build(fieldItems.productManager, home.moneyScore.get());
  managers.addComponent<HomeKeyboard>().homeUI = home.homeUI;
  home.homeCameraBehavior = cameraBehavior;
  buildAttractorAndLoveFocus(managers, population, home);
  BuildPenNameLabels(managers, population, home);
  home.imageDialog = Common::ImageDialog::Build();
  home.screenShotManager = &managers.addComponent<CommonMorvel::ScreenShotManager>();
  buildCameraSharingAndReview(managers, home);
  home.morvelAppNoticeChecker = MorvelAppNoticeChecker::Create();
  ItemSceneParts::Build(managers, population, home);
  RewardSceneParts::Build(managers, home);
  // Created now so that its update runs ahead of the pooled meals it drags.
  HomeTouchManager::Instance();
}

void RegisterHome() {
  RegisterPenguinTemplates();
  engine::SceneRegistry::instance().add(CommonMorvel::SceneName::Home, [](engine::Scene&) { BuildSceneHome(); });
  EventNotice::EventNoticeManager::RegisterScene();
  HomeDump::Register();
  HomeManager::RegisterDump();
  EggTransferOpenCommand::Register();
  AttractorManager::RegisterDump();
  FocusPenLoveChecker::RegisterDump();
  RegisterWorldDump();
  RegisterLabelsDump();
  Common::ImageDialog::RegisterDump();
  MorvelAppNoticeChecker::RegisterDump();
  CommonMorvel::ScreenShotManager::RegisterDump();
  Common::PlayerShareScreenShotManager::RegisterDump();
  ItemSceneParts::Register();
  RewardSceneParts::Register();
}

}  // namespace HomeScene
