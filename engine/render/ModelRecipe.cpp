/*
 * Turns a YAML description into a mesh assembled from simple shapes. load() reads and caches,
 * parse() checks the settings of the whole recipe, and buildAt() runs through the parts once per
 * level of detail, appending what buildShape() makes of each. Mistakes inside a part are thrown as
 * RecipeError and become a returned message naming the source and the part. load() logs such a
 * message and returns null.
 */
#include "engine/render/ModelRecipe.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// Thrown by the helpers below and caught in buildAt(), which adds the place. It is unrelated to
// YAML::Exception, so it passes through the handler in number() with its text intact.
struct RecipeError {
  std::string text;
};

float number(const YAML::Node& n, const std::string& what) {
  try {
    float v = n.as<float>();
    // YAML can spell infinity and not-a-number as valid floats, and either would spoil the
    // geometry.
    if (!std::isfinite(v)) throw RecipeError{what + " is not a finite number"};
    return v;
  } catch (const YAML::Exception&) {
    throw RecipeError{what + " must be a number"};
  }
}

Vec3 vec3(const YAML::Node& n, const std::string& what) {
  // One number stands for all three axes, so "scale: 2" means [2, 2, 2].
  if (n.IsScalar()) {
    float v = number(n, what);
    return {v, v, v};
  }
  if (!n.IsSequence() || n.size() != 3) throw RecipeError{what + " must be [x, y, z]"};
  return {number(n[0], what), number(n[1], what), number(n[2], what)};
}

Vec2 vec2(const YAML::Node& n, const std::string& what) {
  if (!n.IsSequence() || n.size() != 2) throw RecipeError{what + " must be [w, h]"};
  return {number(n[0], what), number(n[1], what)};
}

Vec4 colour(const YAML::Node& n) {
  if (n.IsScalar()) {
    std::string s = n.as<std::string>();
    // The value must be quoted in the recipe, since an unquoted # after a space starts a YAML
    // comment. "#ff8000" gives 1, about 0.502 and 0, with alpha 1.
    if (s.size() == 7 && s[0] == '#') {
      try {
        std::size_t used = 0;
        unsigned long v = std::stoul(s.substr(1), &used, 16);
        // stoul stops at the first character that is not a hex digit: "#12zz34" uses only 2, and
        // falls through to the error below, as does text it cannot read at all.
        if (used == 6)
          return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                  static_cast<float>(v & 0xff) / 255.0f, 1.0f};
      } catch (...) {
      }
    }
    throw RecipeError{"color \"" + s + "\" is not #rrggbb"};
  }
  if (!n.IsSequence() || (n.size() != 3 && n.size() != 4)) throw RecipeError{"color must be [r, g, b] or [r, g, b, a]"};
  Vec4 c{number(n[0], "color"), number(n[1], "color"), number(n[2], "color"), n.size() == 4 ? number(n[3], "color") : 1.0f};
  for (int i = 0; i < 4; ++i)
    if (c[i] < 0 || c[i] > 1) throw RecipeError{"color components go from 0 to 1"};
  return c;
}

float positive(const YAML::Node& part, const char* key, float fallback) {
  if (!part[key]) return fallback;
  float v = number(part[key], key);
  if (v <= 0) throw RecipeError{std::string(key) + " must be above zero"};
  return v;
}

float nonNegative(const YAML::Node& part, const char* key, float fallback) {
  if (!part[key]) return fallback;
  float v = number(part[key], key);
  if (v < 0) throw RecipeError{std::string(key) + " must not be negative"};
  return v;
}

// Lists the known shapes with the settings each accepts besides the common ones. A new shape needs
// an entry here and a branch in buildShape().
const std::map<std::string, std::set<std::string>>& shapeKeys() {
  static const std::map<std::string, std::set<std::string>> keys = {
      {"sphere", {"radius"}},           {"ellipsoid", {"radii"}},           {"box", {"size", "roundness"}},
      {"cylinder", {"radius", "height", "bevel"}}, {"cone", {"radius", "height"}}, {"capsule", {"radius", "height"}},
      {"disc", {"radius", "inner"}},    {"quad", {"size"}}};
  return keys;
}

Mesh buildShape(const std::string& shape, const YAML::Node& part, int segments) {
  if (shape == "sphere") return MeshBuilder::sphere(positive(part, "radius", 0.5f), segments);
  if (shape == "ellipsoid") {
    Vec3 r = part["radii"] ? vec3(part["radii"], "radii") : Vec3(0.5f);
    if (r.x <= 0 || r.y <= 0 || r.z <= 0) throw RecipeError{"radii must be above zero"};
    return MeshBuilder::ellipsoid(r, segments);
  }
  if (shape == "box") {
    Vec3 s = part["size"] ? vec3(part["size"], "size") : Vec3(1.0f);
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) throw RecipeError{"size must be above zero"};
    // Segments count the full circle, while a box wants steps per rounded zone: 24 becomes 4, and
    // small counts still give 1.
    return MeshBuilder::box(s, nonNegative(part, "roundness", 0.0f), std::max(1, segments / 6));
  }
  if (shape == "cylinder")
    return MeshBuilder::cylinder(positive(part, "radius", 0.5f), positive(part, "height", 1.0f), segments,
                                 nonNegative(part, "bevel", 0.0f));
  if (shape == "cone") return MeshBuilder::cone(positive(part, "radius", 0.5f), positive(part, "height", 1.0f), segments);
  if (shape == "capsule")
    return MeshBuilder::capsule(positive(part, "radius", 0.5f), positive(part, "height", 2.0f), segments);
  if (shape == "disc") {
    float r = positive(part, "radius", 0.5f);
    float inner = nonNegative(part, "inner", 0.0f);
    // MeshBuilder::disc() would clamp a larger inner radius down to the outer one and leave a ring
    // of no width, so it is refused here.
    if (inner >= r) throw RecipeError{"inner must be smaller than radius"};
    // At least 12 segments keep the outline round, even when a coarser level asks for 8.
    return MeshBuilder::disc(r, std::max(segments, 12), inner);
  }
  // Only "quad" gets here, because buildAt() has already refused names that are not in
  // shapeKeys().
  Vec2 size = part["size"] ? vec2(part["size"], "size") : Vec2(1.0f);
  if (size.x <= 0 || size.y <= 0) throw RecipeError{"size must be above zero"};
  return MeshBuilder::quad(size);
}
}  // namespace

namespace {
// Round shapes get fewer segments at the coarser levels of detail.
int segmentsAt(int s, int level) {
  if (level == 0) return s;
  // The result never exceeds the requested count: 24 gives 12 and then 8 at the two coarser
  // levels, while 5 stays 5 at both.
  int one = std::min(s, std::max(8, s / 2));
  return level == 1 ? one : std::min(one, std::max(6, s / 3));
}

// Builds the whole recipe at one level, or returns the first error as text. It relies on parse()
// having checked that "parts" is a non-empty list.
std::variant<MeshPtr, std::string> buildAt(const YAML::Node& root, const std::string& source, int level) {
  const YAML::Node parts = root["parts"];
  auto mesh = std::make_shared<Mesh>(root["name"] ? root["name"].as<std::string>() : source);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const YAML::Node part = parts[i];
    const std::string where = source + ": part " + std::to_string(i + 1);
    try {
      if (!part.IsMap() || !part["shape"]) throw RecipeError{"needs a \"shape\""};
      const std::string shape = part["shape"].as<std::string>();
      auto known = shapeKeys().find(shape);
      if (known == shapeKeys().end())
        throw RecipeError{"unknown shape \"" + shape + "\" (sphere, ellipsoid, box, cylinder, cone, capsule, disc, quad)"};
      static const std::set<std::string> common = {"shape", "position", "rotation", "scale", "slot", "color", "segments"};
      // Unknown keys are errors, so a misspelled setting is reported instead of silently leaving
      // the default in place.
      for (const auto& kv : part) {
        const std::string key = kv.first.as<std::string>();
        if (!common.count(key) && !known->second.count(key))
          throw RecipeError{"\"" + key + "\" is not a setting of a " + shape};
      }
      int segments = 24;
      if (part["segments"]) {
        segments = static_cast<int>(number(part["segments"], "segments"));
        if (segments < 3 || segments > 256) throw RecipeError{"segments must be from 3 to 256"};
      }
      int slot = 0;
      if (part["slot"]) {
        float sl = number(part["slot"], "slot");
        // The slot is read as a float so that 1.5 can be refused instead of being cut to 1.
        if (sl < 0 || sl > 15 || sl != std::floor(sl)) throw RecipeError{"slot must be a whole number from 0 to 15"};
        slot = static_cast<int>(sl);
      }
      Vec3 pos = part["position"] ? vec3(part["position"], "position") : Vec3(0);
      Vec3 rot = part["rotation"] ? vec3(part["rotation"], "rotation") : Vec3(0);
      Vec3 scale = part["scale"] ? vec3(part["scale"], "scale") : Vec3(1);
      // A zero scale would make the matrix impossible to invert, which append() needs for the
      // normals. Negative values are fine, since append() turns mirrored triangles round.
      if (scale.x == 0 || scale.y == 0 || scale.z == 0) throw RecipeError{"scale must not be zero"};
      std::optional<Vec4> tint;
      // The shapes come with white vertices and append() multiplies, so the tint becomes the
      // part's color as it is.
      if (part["color"]) tint = colour(part["color"]);
      Mesh piece = buildShape(shape, part, segmentsAt(segments, level));
      // Read from right to left: scale, then rotate, then move. With scale 2 and position [1, 0,
      // 0], a point at x = 0.5 lands at x = 2.
      Mat4 m = glm::translate(Mat4(1.0f), pos) * glm::mat4_cast(math::fromEuler(rot)) * glm::scale(Mat4(1.0f), scale);
      mesh->append(piece, m, slot, tint);
    } catch (const RecipeError& e) {
      return where + ": " + e.text;
    } catch (const YAML::Exception& e) {
      return where + ": " + e.what();
    }
  }
  return mesh;
}
}  // namespace

std::variant<MeshPtr, std::string> ModelRecipe::parse(const std::string& text, const std::string& source) {
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    return source + ": not YAML: " + e.what();
  }
  if (!root.IsMap()) return source + ": a model recipe is a map with a \"parts\" list";
  const YAML::Node parts = root["parts"];
  if (!parts || !parts.IsSequence() || parts.size() == 0) return source + ": \"parts\" must be a non-empty list";
  int slots = 1;
  if (root["slots"]) {
    try {
      slots = root["slots"].as<int>();
    } catch (const YAML::Exception&) {
      // Text that is not a whole number is turned into a value the range check below refuses, so
      // both mistakes share one message.
      slots = -1;
    }
    if (slots < 1 || slots > 16) return source + ": \"slots\" must be a whole number from 1 to 16";
  }
  // Levels of detail: on by default at these sizes on screen (pixels); `lod: false` turns them off.
  float below1 = 160, below2 = 45;
  bool lod = true;
  if (const YAML::Node l = root["lod"]) {
    bool ok = false;
    if (l.IsScalar()) {
      // A plain true keeps the default sizes.
      ok = YAML::convert<bool>::decode(l, lod);
    } else if (l.IsSequence() && l.size() == 2) {
      try {
        below1 = l[0].as<float>();
        below2 = l[1].as<float>();
        // The order matters to Mesh::forScreenSize(), which takes the last level whose limit is
        // above the size.
        ok = below1 > below2 && below2 > 0;
      } catch (const YAML::Exception&) {
      }
    }
    if (!ok) return source + ": \"lod\" must be true, false or two sizes in pixels, larger first";
  }
  for (const auto& kv : root) {
    const std::string key = kv.first.as<std::string>();
    if (key != "name" && key != "slots" && key != "parts" && key != "lod")
      return source + ": \"" + key + "\" is not a recipe setting (name, slots, lod, parts)";
  }
  std::vector<MeshPtr> levels;
  // Each level is built from the same parts with fewer segments. An error shows up at level 0 and
  // ends the work there.
  for (int level = 0; level < (lod ? 3 : 1); ++level) {
    auto built = buildAt(root, source, level);
    if (auto* err = std::get_if<std::string>(&built)) return *err;
    auto mesh = std::get<MeshPtr>(std::move(built));
    // "slots" is a minimum: a part in slot 3 gives four slots even with "slots: 2", and cutting
    // them would lose triangles. This has to happen before setLods(), because changing the count
    // drops the levels.
    if (mesh->subMeshCount() < slots) mesh->setSubMeshCount(slots);
    levels.push_back(std::move(mesh));
  }
  // The finest mesh owns the two coarser ones, so returning it is enough to keep them alive.
  if (lod) levels[0]->setLods({{levels[1], below1}, {levels[2], below2}});
  return levels[0];
}

MeshPtr ModelRecipe::load(const std::string& resourcePath) {
  // Entries stay until the program ends, and all callers with the same path share one mesh, so
  // editing it changes it for everyone.
  static std::map<std::string, MeshPtr> cache;
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto text = Assets::readText(resourcePath, {".yaml", ".yml"});
  if (!text) return nullptr;
  auto built = parse(*text, resourcePath);
  if (auto* err = std::get_if<std::string>(&built)) {
    Log::error("model recipe: " + *err);
    // Failures are not cached; the next call reads and parses the recipe again.
    return nullptr;
  }
  auto mesh = std::get<MeshPtr>(std::move(built));
  cache.emplace(resourcePath, mesh);
  return mesh;
}

}  // namespace engine
