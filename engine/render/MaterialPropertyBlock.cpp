/*
 * Holds property overrides in three short lists of id and value pairs, one per type. Setters share
 * one replace-or-append helper; getters report a missing override as empty, so a caller can tell
 * it from an override of zero.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

namespace {
// Keeps each id at most once per list, which is why the getters can stop at the first match.
template <class V, class T>
void put(V& list, int id, T value) {
  for (auto& [k, v] : list)
    if (k == id) {
      v = std::move(value);
      return;
    }
  list.emplace_back(id, std::move(value));
}
}  // namespace

void MaterialPropertyBlock::clear() {
  floats_.clear();
  vectors_.clear();
  textures_.clear();
}

void MaterialPropertyBlock::setFloat(int id, float v) { put(floats_, id, v); }
void MaterialPropertyBlock::setVector(int id, const Vec4& v) { put(vectors_, id, v); }
void MaterialPropertyBlock::setTexture(int id, std::shared_ptr<Texture> tex) { put(textures_, id, std::move(tex)); }

std::optional<float> MaterialPropertyBlock::getFloat(int id) const {
  for (auto& [k, v] : floats_)
    if (k == id) return v;
  return std::nullopt;
}

std::optional<Vec4> MaterialPropertyBlock::getVector(int id) const {
  for (auto& [k, v] : vectors_)
    if (k == id) return v;
  return std::nullopt;
}

std::shared_ptr<Texture> MaterialPropertyBlock::getTexture(int id) const {
  for (auto& [k, v] : textures_)
    if (k == id) return v;
  return nullptr;
}

// Checks each list against the ids allowed for that type. A _Color vector alone returns false, but
// a _Glossiness float, or _Color stored as a float, returns true.
bool MaterialPropertyBlock::hasUnbatchedOverrides() const {
  for (auto& [k, v] : floats_)
    if (k != prop::alpha()) return true;
  for (auto& [k, v] : vectors_)
    if (k != prop::color()) return true;
  for (auto& [k, v] : textures_)
    if (k != prop::mainTex() && k != prop::blendTex()) return true;
  return false;
}

}  // namespace engine
