#pragma once
// Per-renderer property overrides laid over the renderer's shared materials without copying them, so
// the materials stay shared and the renderer stays in its material's batch. Colour (_Color) and
// opacity (_Alpha) overrides cost nothing; texture overrides split the batch by texture; any other
// override draws the renderer on its own.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  bool empty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }
  void clear();

  void setFloat(int id, float v);
  void setFloat(const std::string& name, float v) { setFloat(propertyId(name), v); }
  void setVector(int id, const Vec4& v);
  void setVector(const std::string& name, const Vec4& v) { setVector(propertyId(name), v); }
  void setColor(int id, const Color& c) { setVector(id, Vec4(c.r, c.g, c.b, c.a)); }
  void setColor(const std::string& name, const Color& c) { setColor(propertyId(name), c); }
  void setTexture(int id, std::shared_ptr<Texture> tex);
  void setTexture(const std::string& name, std::shared_ptr<Texture> tex) { setTexture(propertyId(name), std::move(tex)); }

  std::optional<float> getFloat(int id) const;
  std::optional<Vec4> getVector(int id) const;
  std::shared_ptr<Texture> getTexture(int id) const;  // null when not overridden

  // Overrides other than _Color, _Alpha, _MainTex and _BlendTex (these need a draw of their own).
  bool hasUnbatchedOverrides() const;

 private:
  std::vector<std::pair<int, float>> floats_;
  std::vector<std::pair<int, Vec4>> vectors_;
  std::vector<std::pair<int, std::shared_ptr<Texture>>> textures_;
};

}  // namespace engine
