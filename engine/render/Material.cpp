/*
 * Keeps a material's properties in small per-type lists keyed by integer ids, which a process-wide
 * table hands out for names. Setters replace or append a slot and raise the version, while getters
 * scan the list and return a fallback when the id is absent. The serial identifies the object and
 * the version its state, so the two together tell whether a material has changed.
 */
#include "engine/render/Material.h"

#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Two directions of one mapping: names[id] is the string whose entry in ids is id. Both must grow
// together.
struct Names {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
// Created on first use, so ids can be requested even while other static objects are being
// initialised.
Names& names() {
  static Names n;
  return n;
}
}  // namespace

const char* shaderName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Standard: return "Standard";
    case ShaderKind::Toon: return "Toon";
    case ShaderKind::Unlit: return "Unlit";
    case ShaderKind::Sprite: return "Sprite";
    case ShaderKind::Particle: return "Particle";
    case ShaderKind::Snow: return "Snow";
  }
  return "Standard";
}

int propertyId(const std::string& name) {
  auto& n = names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  // The next id is the current count, so names get 0, 1, 2 and so on, and keep them for the whole
  // run. Lookups by name also come through here, so merely asking for an unknown property
  // registers its name.
  int id = static_cast<int>(n.names.size());
  n.names.push_back(name);
  n.ids.emplace(name, id);
  return id;
}

const std::string& propertyName(int id) {
  // A static empty string, so that the returned reference stays valid for an unknown id.
  static const std::string none;
  auto& n = names();
  return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : none;
}

namespace prop {
int color() {
  // The static keeps the id after the first call, which spares the string lookup later. The
  // functions below do the same.
  static const int id = propertyId("_Color");
  return id;
}
int alpha() {
  static const int id = propertyId("_Alpha");
  return id;
}
int mainTex() {
  static const int id = propertyId("_MainTex");
  return id;
}
int blendTex() {
  static const int id = propertyId("_BlendTex");
  return id;
}
int glossiness() {
  static const int id = propertyId("_Glossiness");
  return id;
}
int camDirUp() {
  static const int id = propertyId("_CamDirUp");
  return id;
}
}  // namespace prop

namespace {
std::uint64_t nextMaterialSerial() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

// Copies the properties but takes a fresh serial; the version starts again at 1.
Material::Material(const Material& o)
    : name_(o.name_), kind_(o.kind_), renderQueue_(o.renderQueue_), floats_(o.floats_), vectors_(o.vectors_),
      textures_(o.textures_), serial_(nextMaterialSerial()) {}

Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  kind_ = o.kind_;
  renderQueue_ = o.renderQueue_;
  floats_ = o.floats_;
  vectors_ = o.vectors_;
  textures_ = o.textures_;
  // Assignment keeps this object's serial, so the raised version is what shows that its contents
  // were replaced.
  ++version_;
  return *this;
}

Material::Material(ShaderKind kind, std::string name) : name_(std::move(name)), kind_(kind), serial_(nextMaterialSerial()) {
  // Default slots are pushed directly rather than through the setters, so a new material still has
  // version 1.
  vectors_.push_back({prop::color(), Vec4(1)});
  floats_.push_back({prop::alpha(), 1.0f});
  floats_.push_back({prop::glossiness(), kind == ShaderKind::Toon ? 0.35f : 0.2f});
  if (kind == ShaderKind::Snow) vectors_.push_back({prop::camDirUp(), Vec4(0, 1, 0, 0)});
}

std::shared_ptr<Material> Material::create(ShaderKind kind, const Color& color, std::string name) {
  auto m = std::make_shared<Material>(kind, std::move(name));
  m->setColor(color);
  return m;
}

std::shared_ptr<Material> Material::clone(std::string name) const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = std::move(name);
  m->version_ = 1;
  return m;
}

void Material::setShader(ShaderKind kind) {
  kind_ = kind;
  // Adds the up vector only if missing, so a value already set survives. Other properties stay as
  // they are: a standard material switched to toon keeps its 0.2 glossiness instead of getting
  // 0.35.
  if (kind == ShaderKind::Snow && !hasProperty(prop::camDirUp())) vectors_.push_back({prop::camDirUp(), Vec4(0, 1, 0, 0)});
  ++version_;
}

Color Material::color() const {
  Vec4 v = getVector(prop::color(), Vec4(1));
  return {v.x, v.y, v.z, v.w};
}

void Material::setColor(const Color& c) { setVector(prop::color(), Vec4(c.r, c.g, c.b, c.a)); }

// Looks through all three lists, since an id carries no type. The same id may hold a float and a
// vector at once, each seen only by its own getter.
bool Material::hasProperty(int id) const {
  for (auto& s : floats_)
    if (s.id == id) return true;
  for (auto& s : vectors_)
    if (s.id == id) return true;
  for (auto& s : textures_)
    if (s.id == id) return true;
  return false;
}

float Material::getFloat(int id, float fallback) const {
  for (auto& s : floats_)
    if (s.id == id) return s.value;
  return fallback;
}

void Material::setFloat(int id, float v) {
  // Raised even when the new value equals the old one.
  ++version_;
  for (auto& s : floats_)
    if (s.id == id) {
      s.value = v;
      return;
    }
  floats_.push_back({id, v});
}

Vec4 Material::getVector(int id, const Vec4& fallback) const {
  for (auto& s : vectors_)
    if (s.id == id) return s.value;
  return fallback;
}

void Material::setVector(int id, const Vec4& v) {
  ++version_;
  for (auto& s : vectors_)
    if (s.id == id) {
      s.value = v;
      return;
    }
  vectors_.push_back({id, v});
}

std::shared_ptr<Texture> Material::getTexture(int id) const {
  for (auto& s : textures_)
    if (s.id == id) return s.value;
  // Null also comes back for a slot that was set to null; hasProperty() tells the two cases apart,
  // as it still finds that slot.
  return nullptr;
}

void Material::setTexture(int id, std::shared_ptr<Texture> tex) {
  ++version_;
  for (auto& s : textures_)
    if (s.id == id) {
      s.value = std::move(tex);
      return;
    }
  textures_.push_back({id, std::move(tex)});
}

bool Material::transparent() const {
  if (kind_ == ShaderKind::Sprite || kind_ == ShaderKind::Particle || kind_ == ShaderKind::Snow) return true;
  // The opacity is the product of _Alpha and the colour's alpha, so 0.5 in either one is enough
  // for blending. The margin below 1 keeps rounding errors from making an opaque material blended.
  return getFloat(prop::alpha(), 1.0f) * color().a < 0.999f;
}

}  // namespace engine
