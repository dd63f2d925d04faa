/*
 * Turns an authored YAML preset into a complete genome or into nothing. Load reads the text and
 * passes it to Parse, which finds the dnaElement map and pulls every field through small helpers.
 * The helpers throw at the first problem, and Parse turns that exception, or one from yaml-cpp,
 * into a log line and an empty optional.
 */
#include "simulation/data/PenguinDnaElementAsset.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace HomeScene {

namespace {

// Kept apart from YAML::Exception so that Parse can log a badly filled preset differently from
// text or values that yaml-cpp rejects.
struct Missing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Only absence is caught here. A field that is present but has the wrong kind of value passes and
// fails later, in as<T>().
YAML::Node need(const YAML::Node& map, const char* field) {
  YAML::Node n = map[field];
  if (!n) throw Missing(std::string("no ") + field);
  return n;
}

engine::Color color(const YAML::Node& map, const char* field) {
  YAML::Node n = need(map, field);
  if (!n.IsSequence() || (n.size() != 3 && n.size() != 4))
    throw Missing(std::string(field) + " is not [r, g, b] or [r, g, b, a]");
  // Three numbers make an opaque colour: [0.2, 0.4, 1] gets alpha 1.
  engine::Color c{n[0].as<float>(), n[1].as<float>(), n[2].as<float>(), n.size() == 4 ? n[3].as<float>() : 1.0f};
  return c;
}

// An enumeration member by name (or by its number).
template <class E, class NameFn>
E member(const YAML::Node& map, const char* field, int count, NameFn name) {
  // Members must run from 0 to count - 1 without gaps, because the index is cast straight to the
  // enumeration. For ShaderType both "Toon01" and "1" give Toon01, while "01" matches nothing.
  YAML::Node n = need(map, field);
  std::string text = n.as<std::string>();
  for (int i = 0; i < count; ++i)
    if (text == name(static_cast<E>(i)) || text == std::to_string(i)) return static_cast<E>(i);
  throw Missing(std::string(field) + " \"" + text + "\" is no member");
}

}  // namespace

std::optional<PenguinDnaElementAsset> PenguinDnaElementAsset::Load(const std::string& resourcePath) {
  auto text = engine::Assets::readText(resourcePath);
  if (!text) return std::nullopt;
  return Parse(*text, resourcePath);
}

std::optional<PenguinDnaElementAsset> PenguinDnaElementAsset::Parse(const std::string& yamlText,
                                                                    const std::string& where) {
  try {
    YAML::Node root = YAML::Load(yamlText);
    YAML::Node m = root["dnaElement"];
    if (!m || !m.IsMap()) throw Missing("no dnaElement map");
    PenguinDnaElementAsset a;
    // The order must follow the constructor: the colours share one type and so do the durations,
    // so a swap would still compile. C++ leaves the evaluation order of arguments open, so with
    // several bad fields the one named in the log can vary.
    a.dnaElement = PenguinDnaElement(
        color(m, "EggBodyColor"), color(m, "ChildBodyColor"), color(m, "AdultBodyColor"),
        member<PenguinDnaSetting::ShaderType>(m, "ShaderType", PenguinDnaSetting::ShaderTypeCount,
                                              PenguinDnaSetting::Name),
        need(m, "BodyScale").as<float>(),
        member<ProductType>(m, "ProductType", ProductTypeCount, ProductTypeName), need(m, "ProductAmount").as<int>(),
        member<PenguinHiddenType>(m, "HiddenType", 2, PenguinHiddenTypeName), need(m, "DurationToChild").as<float>(),
        need(m, "DurationToAdult").as<float>(), need(m, "DurationToDie").as<float>());
    return a;
  } catch (const Missing& e) {
    engine::Log::error("遺伝子プリセットが正しくありません：" + where + "：" + e.what());
  } catch (const YAML::Exception& e) {
    engine::Log::error("遺伝子プリセットを読めません：" + where + "：" + e.what());
  }
  return std::nullopt;
}

}  // namespace HomeScene
