/*
 * Turns the YAML list of item templates into factories that build scene objects on demand.
 * RegisterText parses each entry into a TemplateSpec, picks a builder by its kind and hands
 * engine::Templates a factory that holds the spec. Nothing is built at that point: models,
 * colliders and hat pictures are made when a factory runs. The builders share one toon material
 * and a cache of hat pictures. They only add components and set their fields; calling Init on the
 * finished item is left to whoever asks for it.
 */
#include "home/furniture/ItemTemplates.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "home/HomeSetting.h"
#include "home/furniture/Carpet.h"
#include "home/furniture/ComplexFurniture.h"
#include "home/furniture/FurnitE06_03_NengoPonsyu.h"
#include "home/furniture/Furniture.h"
#include "home/hat/Hat.h"
#include "home/hat/HatPosFixer.h"
#include "home/hat/HatRotFixer.h"
#include "home/hat/HatWingAnimator.h"

namespace Equipment {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Furniture and carpets are drawn larger than their recipes, like the penguins, so that they read well
// from the home camera; their colliders grow with them.
constexpr float kItemScale = 1.6f;

struct BoxShape {
  Vec3 size{1, 1, 1}, center{0, 0, 0};
};
struct WingSpec {
  std::string model;
  Vec3 position{0, 0, 0};
  float yaw = 0;
  int deg = 20;
};
// The parsed form of one entry, holding the fields of every kind together. A builder reads just
// those of its own kind, and sizes stay as authored until the builder scales them.
struct TemplateSpec {
  std::string name, kind, model;
  std::optional<BoxShape> box;
  std::optional<std::pair<float, float>> capsule;  // radius, height
  std::optional<float> sphere;
  // The capsule and the sphere share this centre, while a box carries its own. If an entry gave
  // both, the sphere's centre would replace the capsule's.
  Vec3 shapeCenter{0, 0, 0};
  std::vector<BoxShape> boxes;
  bool eraName = false;
  Vec3 eraNamePosition{0, 0, 0};
  engine::Vec2 eraNameSize{1, 1};
  std::string hatType = "dimentional", hatPicture;
  float hatHeight = 1.0f;
  Vec3 egg{0, 0, 0}, child{0, 0, 0}, adult{0, 0, 0};
  bool uprightOnEgg = false;
  std::vector<WingSpec> wings;
};

// The fallback covers only an absent node. A list of any other length than three throws, and
// RegisterText then leaves that whole template out.
Vec3 vec3(const YAML::Node& n, Vec3 fallback = {0, 0, 0}) {
  if (!n) return fallback;
  auto v = n.as<std::vector<float>>();
  if (v.size() != 3) throw YAML::Exception(n.Mark(), "three numbers are needed");
  return {v[0], v[1], v[2]};
}

TemplateSpec readSpec(const YAML::Node& n) {
  TemplateSpec s;
  // Name and kind have no fallback, so an entry without one of them throws here. The model may be
  // missing and is then an empty path.
  s.name = n["name"].as<std::string>();
  s.kind = n["kind"].as<std::string>();
  s.model = n["model"].as<std::string>("");
  if (auto b = n["box"]) s.box = BoxShape{vec3(b["size"], {1, 1, 1}), vec3(b["center"])};
  if (auto c = n["capsule"]) {
    s.capsule = std::make_pair(c["radius"].as<float>(), c["height"].as<float>());
    s.shapeCenter = vec3(c["center"]);
  }
  if (auto c = n["sphere"]) {
    s.sphere = c["radius"].as<float>();
    s.shapeCenter = vec3(c["center"]);
  }
  if (auto list = n["boxes"])
    for (const auto& b : list) s.boxes.push_back({vec3(b["size"], {1, 1, 1}), vec3(b["center"])});
  if (auto e = n["eraName"]) {
    s.eraName = true;
    s.eraNamePosition = vec3(e["position"]);
    auto size = e["size"].as<std::vector<float>>();
    // The size must be present as a list of numbers, or the line above throws. A list that does
    // not hold exactly two keeps the 1 by 1 default.
    if (size.size() == 2) s.eraNameSize = {size[0], size[1]};
  }
  if (auto h = n["hat"]) {
    s.hatType = h["type"].as<std::string>("dimentional");
    s.hatPicture = h["picture"].as<std::string>("");
    s.hatHeight = h["height"].as<float>(1.0f);
    s.egg = vec3(h["egg"]);
    s.child = vec3(h["child"]);
    s.adult = vec3(h["adult"]);
    s.uprightOnEgg = h["uprightOnEgg"].as<bool>(false);
    if (auto w = h["wings"])
      for (const auto& wing : w)
        s.wings.push_back({wing["model"].as<std::string>(), vec3(wing["position"]), wing["yaw"].as<float>(0),
                           wing["deg"].as<int>(20)});
  }
  return s;
}

// Every item is drawn with one white toon material that its model's colours tint: items share it.
engine::MaterialPtr itemMaterial() {
  static const engine::MaterialPtr mat = [] {
    auto m = engine::Material::create(engine::ShaderKind::Toon, {1, 1, 1, 1}, "ItemToon");
    m->setFloat(engine::prop::glossiness(), 0.2f);
    return m;
  }();
  return mat;
}

// Hangs the mesh on a child object, so its scale never reaches the parent's colliders or its other
// children. Returns null when the model does not load; the item is then built without a mesh, and
// SetMaterial does nothing on it.
engine::MeshRenderer* addModel(SceneObject& parent, const std::string& model, int layer, float scale = 1.0f) {
  engine::MeshPtr mesh = engine::ModelRecipe::load(model);
  if (!mesh) return nullptr;
  auto& o = SceneObject::create("Model", &parent.transform());
  o.setLayer(layer);
  o.transform().setLocalScale(Vec3(scale));
  // Both slots start with the shared material. A placement's tint replaces slot 0 in this
  // renderer's own list and leaves the shared material itself unchanged.
  return &o.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{itemMaterial(), itemMaterial()});
}

// The hat's picture drawn once per picture into a texture, about `height` units tall.
engine::SpritePtr pictureSprite(const std::string& path, float height) {
  // Keyed by path alone, so the height of the first request settles the sprite for later ones. A
  // picture that failed to load is kept as null and is not tried again.
  static std::vector<std::pair<std::string, engine::SpritePtr>> made;
  for (auto& [p, s] : made)
    if (p == path) return s;
  engine::SpritePtr sprite;
  if (auto doc = engine::ui::SvgDocument::load(path)) {
    constexpr int size = 128;
    auto rgba = doc->rasterize(size, size);
    engine::Image img(size, size, 4);
    auto& bytes = img.bytes();
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* s = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        // Rows are written in reverse order: row 0 of the drawing lands in row 127 of the image.
        std::uint8_t* d = &bytes[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4];
        const unsigned a = s[3];
        // Divides the colour by its alpha, with a / 2 added to round to nearest. Colour 64 at
        // alpha 128 gives (16320 + 64) / 128 = 128. A fully clear pixel becomes black, which
        // avoids a division by zero, and the cap keeps a colour larger than its alpha within a
        // byte.
        for (int c = 0; c < 3; ++c) d[c] = a ? static_cast<std::uint8_t>(std::min(255u, (s[c] * 255u + a / 2) / a)) : 0;
        d[3] = static_cast<std::uint8_t>(a);
      }
    }
    auto tex = std::make_shared<engine::Texture>(std::move(img));
    tex->setName(path);
    // The second argument is pixels per unit: 128 pixels at height 1.2 give about 107, so the
    // whole square picture stands 1.2 units tall.
    sprite = engine::Sprite::create(tex, size / height, {0.5f, 0.1f});
  }
  made.emplace_back(path, sprite);
  return sprite;
}

// Builds the root with its colliders, the mesh below it and, if asked for, the era-name label. The
// root itself stays unscaled, so each size and offset is multiplied by k here to match the
// enlarged mesh.
SceneObject& buildFurniture(const TemplateSpec& s, engine::Transform* parent) {
  const int layer = HomeScene::HomeSetting::ObjectLayer::Furniture;
  const float k = kItemScale;
  auto& root = SceneObject::create(s.name, parent);
  root.setTag(HomeScene::HomeSetting::TagFurniture);
  root.setLayer(layer);
  Furniture* f = nullptr;
  if (s.kind == "complexFurniture") {
    auto& cf = root.addComponent<ComplexFurniture>();
    for (const auto& b : s.boxes)
      cf.boxColliders.emplace_back(&root.addComponent<engine::BoxCollider>(b.size * k, b.center * k));
    f = &cf;
  } else {
    f = &root.addComponent<Furniture>();
    // The first shape present wins, in the order box, capsule, sphere, and with none the item has
    // no collider. A box of (3, 1.4, 1.2) centred at height 0.7 becomes (4.8, 2.24, 1.92) centred
    // at 1.12, so it still rests on the ground.
    if (s.box) f->boxCollider = &root.addComponent<engine::BoxCollider>(s.box->size * k, s.box->center * k);
    else if (s.capsule)
      f->capsuleCollider = &root.addComponent<engine::CapsuleCollider>(s.capsule->first * k, s.capsule->second * k,
                                                                        s.shapeCenter * k);
    else if (s.sphere)
      f->sphereCollider = &root.addComponent<engine::SphereCollider>(*s.sphere * k, s.shapeCenter * k);
  }
  // The colliders sit on the root, so the rigid body that Init adds must go there too.
  f->colTran = &root;
  f->mRenderer = addModel(root, s.model, layer, k);
  if (s.eraName) {
    auto& label = SceneObject::create("EraName", &root.transform());
    label.setLayer(layer);
    label.transform().setLocalPosition(s.eraNamePosition * k);
    auto mesh = std::make_shared<engine::Mesh>(engine::MeshBuilder::quad(s.eraNameSize * k));
    // One plain white material serves all labels. A label keeps it unless the dressing component
    // finds an era-name material when it starts.
    static const auto paper = engine::Material::create(engine::ShaderKind::Unlit, {1, 1, 1, 1}, "EraNamePaper");
    auto& r = label.addComponent<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{paper});
    auto& dress = root.addComponent<FurnitE06_03_NengoPonsyu>();
    dress.meshRenderer = &r;
    dress.furniture = f;
  }
  return root;
}

// A carpet gets neither a collider nor the furniture tag, and its mesh goes on the default layer,
// so overlap checks have nothing of it to find.
SceneObject& buildCarpet(const TemplateSpec& s, engine::Transform* parent) {
  auto& root = SceneObject::create(s.name, parent);
  auto& carpet = root.addComponent<Carpet>();
  carpet.mRenderer = addModel(root, s.model, HomeScene::HomeSetting::ObjectLayer::Default, kItemScale);
  return root;
}

// Hats are built at their authored size, without kItemScale. The offsets for each form are only
// stored here; HatPosFixer adds the right one once the hat hangs under a penguin.
SceneObject& buildHat(const TemplateSpec& s, engine::Transform* parent) {
  auto& root = SceneObject::create(s.name, parent);
  root.setLayer(HomeScene::HomeSetting::ObjectLayer::Penguin);
  auto& hat = root.addComponent<HomeScene::Hat>();
  hat.type = s.hatType == "plane" ? HomeScene::Hat::Type::plane : HomeScene::Hat::Type::dimentional;
  auto& fixer = root.addComponent<HomeScene::HatPosFixer>();
  fixer.addPosEgg = s.egg;
  fixer.addPosChild = s.child;
  fixer.addPosAdult = s.adult;
  if (s.uprightOnEgg) root.addComponent<HomeScene::HatRotFixer>();
  if (hat.type == HomeScene::Hat::Type::plane) {
    // The flat picture stands in the plane that the hat's facing turn lays upright.
    auto& picture = SceneObject::create("Picture", &root.transform());
    picture.setLayer(HomeScene::HomeSetting::ObjectLayer::Penguin);
    // Hat::Update ends with a turn of 90 degrees about x, and this -90 cancels it, leaving the
    // picture upright.
    picture.transform().setLocalEulerAngles({-90, 0, 0});
    auto& sr = picture.addComponent<engine::SpriteRenderer>();
    sr.setBillboard(false);
    sr.setSprite(pictureSprite(s.hatPicture, s.hatHeight));
  } else if (!s.model.empty()) {
    addModel(root, s.model, HomeScene::HomeSetting::ObjectLayer::Penguin);
  }
  for (std::size_t i = 0; i < s.wings.size(); ++i) {
    // Each wing hangs from a pivot of its own, so it swings about the authored position and its
    // yaw is kept apart from the hat's turn.
    auto& pivot = SceneObject::create("Wing" + std::to_string(i), &root.transform());
    pivot.transform().setLocalPosition(s.wings[i].position);
    pivot.transform().setLocalEulerAngles({0, s.wings[i].yaw, 0});
    addModel(pivot, s.wings[i].model, HomeScene::HomeSetting::ObjectLayer::Penguin);
    auto& anim = root.addComponent<HomeScene::HatWingAnimator>();
    // The animators all sit on the root, and one without a target would swing the whole hat.
    anim.mTran = &pivot;
    // The two wings of a pair swing in opposite senses, like a bird's.
    anim.deg = i % 2 == 0 ? s.wings[i].deg : -s.wings[i].deg;
  }
  return root;
}

}  // namespace

std::vector<std::string> ItemTemplates::RegisterText(const std::string& text, const std::string& source) {
  std::vector<std::string> names;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    engine::Log::error(source + ": " + e.what());
    return names;
  }
  // An empty file parses to a null node, so it is reported here as well.
  if (!root.IsSequence()) {
    engine::Log::error(source + ": not a list of templates");
    return names;
  }
  for (std::size_t k = 0; k < root.size(); ++k) {
    TemplateSpec spec;
    try {
      spec = readSpec(root[k]);
    } catch (const YAML::Exception& e) {
      engine::Log::error(source + "[" + std::to_string(k) + "]: " + e.what());
      continue;
    }
    // The factory runs long after this loop has ended, so it shares ownership of the spec instead
    // of referring to the local one.
    auto shared = std::make_shared<TemplateSpec>(std::move(spec));
    engine::Templates::Factory factory;
    if (shared->kind == "furniture" || shared->kind == "complexFurniture")
      factory = [shared](engine::Transform* p) -> SceneObject& { return buildFurniture(*shared, p); };
    else if (shared->kind == "carpet")
      factory = [shared](engine::Transform* p) -> SceneObject& { return buildCarpet(*shared, p); };
    else if (shared->kind == "hat")
      factory = [shared](engine::Transform* p) -> SceneObject& { return buildHat(*shared, p); };
    else {
      engine::Log::error(source + ": " + shared->name + ": kind is none of furniture, complexFurniture, carpet, hat");
      continue;
    }
    engine::Templates::instance().add(shared->name, std::move(factory));
    // Only templates that were really added are listed, in file order; the entries skipped above
    // do not stop the rest.
    names.push_back(shared->name);
  }
  return names;
}

std::vector<std::string> ItemTemplates::Register() {
  auto text = engine::Assets::readText(DataPath);
  if (!text) {
    engine::Log::error(std::string("アイテムのテンプレートのファイルがありません：") + DataPath);
    return {};
  }
  return RegisterText(*text, DataPath);
}

}  // namespace Equipment
