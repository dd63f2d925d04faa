/*
 * Builds a text key from a material's shader and colour and hands out the first material stored
 * under that key.
 */
#include "simulation/penguin/PenguinMatPool.h"

#include <charconv>

namespace HomeScene {

namespace {
std::string decimal(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}
}  // namespace

std::string PenguinMatPool::KeyOf(const engine::Material& m) {
  engine::Color c = m.color();
  // Alpha is left out, so materials that differ only in alpha share one entry.
  return m.shaderName() + "_" + decimal(c.r) + "_" + decimal(c.g) + "_" + decimal(c.b);
}

engine::MaterialPtr PenguinMatPool::Shared(const engine::MaterialPtr& m) {
  // try_emplace keeps an existing entry, so the earlier material wins.
  auto [it, added] = matDict.try_emplace(KeyOf(*m), m);
  return it->second;
}

}  // namespace HomeScene
