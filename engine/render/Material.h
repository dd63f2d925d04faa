#pragma once
// A material: a shader kind plus named float, vector (colour) and texture properties. Renderers hold
// materials by shared pointer, so one material object serves every renderer that shares it; changing
// it changes them all. A copy (clone) is a new, independent material.
//
// Properties the shaders read:
//   _Color (vector)      base colour; multiplied by the vertex colour and _MainTex
//   _Alpha (float)       opacity multiplier; below 1 the material is drawn blended, back to front
//   _MainTex (texture)   base picture
//   _BlendTex (texture)  picture laid over the base: its colour multiplies the base where its alpha is
//   _Glossiness (float)  strength of the soft highlight (standard and toon)
//   _CamDirUp (vector)   snow: the camera's up direction that the flakes are spread along
//   _Size, _FallSpeed, _FallHeight (float)   snow: flake size, fall speed, height of the fall
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShaderKind { Standard, Toon, Unlit, Sprite, Particle, Snow };

const char* shaderName(ShaderKind kind);

// Interned property names, as the shader property ids of the engine the game was written for.
int propertyId(const std::string& name);
const std::string& propertyName(int id);

namespace prop {
int color();
int alpha();
int mainTex();
int blendTex();
int glossiness();
int camDirUp();
}  // namespace prop

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Standard, std::string name = "Material");
  Material(const Material& other);
  Material& operator=(const Material& other);
  static std::shared_ptr<Material> create(ShaderKind kind, const Color& color, std::string name = "Material");
  // A new material with the same shader and properties.
  std::shared_ptr<Material> clone(std::string name) const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  ShaderKind shader() const { return kind_; }
  void setShader(ShaderKind kind);
  std::string shaderName() const { return engine::shaderName(kind_); }

  // Base colour (_Color).
  Color color() const;
  void setColor(const Color& c);

  bool hasProperty(int id) const;
  bool hasProperty(const std::string& name) const { return hasProperty(propertyId(name)); }

  float getFloat(int id, float fallback = 0.0f) const;
  float getFloat(const std::string& name, float fallback = 0.0f) const { return getFloat(propertyId(name), fallback); }
  void setFloat(int id, float v);
  void setFloat(const std::string& name, float v) { setFloat(propertyId(name), v); }

  Vec4 getVector(int id, const Vec4& fallback = Vec4(0)) const;
  Vec4 getVector(const std::string& name, const Vec4& fallback = Vec4(0)) const {
    return getVector(propertyId(name), fallback);
  }
  void setVector(int id, const Vec4& v);
  void setVector(const std::string& name, const Vec4& v) { setVector(propertyId(name), v); }
  void setColor(const std::string& name, const Color& c) { setVector(name, Vec4(c.r, c.g, c.b, c.a)); }

  std::shared_ptr<Texture> getTexture(int id) const;
  std::shared_ptr<Texture> getTexture(const std::string& name) const { return getTexture(propertyId(name)); }
  void setTexture(int id, std::shared_ptr<Texture> tex);
  void setTexture(const std::string& name, std::shared_ptr<Texture> tex) { setTexture(propertyId(name), std::move(tex)); }

  // Opaque materials are drawn by this order, low first (default 2000). A big backdrop that others
  // cover (the sea under the field) is cheapest drawn late, where covered pixels are skipped.
  int renderQueue() const { return renderQueue_; }
  void setRenderQueue(int queue) { renderQueue_ = queue; }

  // Drawn in the blended pass: sprites, particles, snow, or an opacity below 1.
  bool transparent() const;
  // Bumped by every change.
  std::uint64_t version() const { return version_; }
  // Unique to this material object for the whole run (copies get their own).
  std::uint64_t serial() const { return serial_; }

 private:
  template <class T>
  struct Slot {
    int id;
    T value;
  };
  std::string name_;
  ShaderKind kind_;
  int renderQueue_ = 2000;
  std::vector<Slot<float>> floats_;
  std::vector<Slot<Vec4>> vectors_;
  std::vector<Slot<std::shared_ptr<Texture>>> textures_;
  std::uint64_t version_ = 1;
  std::uint64_t serial_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
