/*
 * Turns YAML text into a tree of LayoutElement, and that tree into scene objects or plain
 * rectangles. load() reads the asset for parse(), which fills the tree through readElement();
 * errors thrown on the way as Bad or as YAML exceptions come back as a message that starts with
 * the file name. build() walks the tree to create objects, placeAll() walks it to compute
 * rectangles without a scene. Both follow the same anchor rules, so a change to them concerns
 * setRect() and placeElement() together.
 */
#include "engine/ui/LayoutFile.h"

#include <yaml-cpp/yaml.h>

#include <array>
#include <functional>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

using Kind = LayoutElement::Kind;

// A reading error: what is wrong and where (the element's path).
struct Bad {
  std::string what;
};

Vec2 vec2(const YAML::Node& n, const std::string& where, const char* key) {
  if (!n.IsSequence() || n.size() != 2) throw Bad{where + ": \"" + key + "\" needs two numbers"};
  return {n[0].as<float>(), n[1].as<float>()};
}

Color colour(const std::string& text, const std::string& where) {
  auto hex = [&](std::size_t at) -> float {
    const std::string part = text.substr(at, 2);
    std::size_t used = 0;
    const int v = std::stoi(part, &used, 16);
    // stoi stops at the first character that is not a hexadecimal digit: "1g" reads as 1 with one
    // character used, and is refused here.
    if (used != 2) throw Bad{};
    return static_cast<float>(v) / 255.0f;
  };
  // Errors from stoi and from the check above are swallowed, so a bad colour ends in the one
  // message below that names the element. "#ff8000" gives 1, about 0.5, 0 and alpha 1.
  try {
    if (text.size() == 7 && text[0] == '#') return {hex(1), hex(3), hex(5), 1};
    if (text.size() == 9 && text[0] == '#') return {hex(1), hex(3), hex(5), hex(7)};
  } catch (...) {
  }
  throw Bad{where + ": \"" + text + "\" is not a colour #rrggbb or #rrggbbaa"};
}

TextAnchor alignment(const std::string& text, const std::string& where) {
  static const std::array<std::pair<const char*, TextAnchor>, 9> kNames{{
      {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}}};
  for (const auto& [name, anchor] : kNames)
    if (text == name) return anchor;
  throw Bad{where + ": \"" + text + "\" is not an alignment such as MiddleCenter"};
}

Kind kindOf(const std::string& text, const std::string& where) {
  if (text == "group") return Kind::Group;
  if (text == "image") return Kind::Image;
  if (text == "text") return Kind::Text;
  if (text == "button") return Kind::Button;
  if (text == "inputField") return Kind::InputField;
  throw Bad{where + ": unknown kind \"" + text + "\""};
}

// A new key has to be listed here as well as read in readElement(), or files that use it are
// refused.
const std::set<std::string>& knownKeys() {
  static const std::set<std::string> keys = {
      "name",    "kind",     "anchor",  "anchorMin",     "anchorMax",      "stretch",       "offsets",
      "pivot",   "position", "size",    "picture",       "preserveAspect", "color",         "raycast",
      "text",    "fontSize", "align",   "wrap",          "lineSpacing",    "textComponent", "placeholder",
      "characterLimit",      "shown",   "children",      "canvas",         "forms"};
  return keys;
}

// Reads an element and then its children, passing the path down so that a message can say
// "Dialog/Frame/Title". The keys are applied in the order of this code, not in that of the file,
// which settles what wins when several set the same value.
LayoutElement readElement(const YAML::Node& n, const std::string& parentPath, bool isRoot) {
  if (!n.IsMap()) throw Bad{(parentPath.empty() ? std::string("the file") : parentPath) + ": an element is a mapping"};
  LayoutElement e;
  if (!n["name"] || !n["name"].IsScalar() || n["name"].as<std::string>().empty())
    throw Bad{(parentPath.empty() ? std::string("the root") : parentPath) + ": an element needs a name"};
  e.name = n["name"].as<std::string>();
  const std::string where = parentPath.empty() ? e.name : parentPath + "/" + e.name;
  // Unknown keys are errors, since a misspelt one would otherwise leave a default in place
  // unnoticed.
  for (const auto& kv : n) {
    const auto key = kv.first.as<std::string>();
    if (!knownKeys().contains(key) || (!isRoot && (key == "canvas" || key == "forms")))
      throw Bad{where + ": unknown key \"" + key + "\""};
  }
  if (n["kind"]) e.kind = kindOf(n["kind"].as<std::string>(), where);
  if (n["stretch"] && n["stretch"].as<bool>()) {
    e.anchorMin = {0, 0};
    e.anchorMax = {1, 1};
    e.stretched = true;
  }
  if (n["anchor"]) {
    e.anchorMin = e.anchorMax = vec2(n["anchor"], where, "anchor");
    // An anchor of [0, 1] with no position puts the element's upper left corner on the parent's.
    // An explicit pivot is read further down and replaces this one.
    e.pivot = e.anchorMin;
  }
  if (n["anchorMin"]) e.anchorMin = vec2(n["anchorMin"], where, "anchorMin");
  if (n["anchorMax"]) e.anchorMax = vec2(n["anchorMax"], where, "anchorMax");
  // Corners that differ on one axis stretch the element on both: with anchorMin [0, 0.5] and
  // anchorMax [1, 0.5] the height comes from the offsets too, and -20 for bottom and top makes it
  // 40.
  if (e.anchorMin != e.anchorMax) e.stretched = true;
  if (n["pivot"]) e.pivot = vec2(n["pivot"], where, "pivot");
  if (n["position"]) e.position = vec2(n["position"], where, "position");
  if (n["size"]) e.size = vec2(n["size"], where, "size");
  if (n["offsets"]) {
    const auto& o = n["offsets"];
    if (!o.IsSequence() || o.size() != 4) throw Bad{where + ": \"offsets\" needs four numbers"};
    e.offsets = {o[0].as<float>(), o[1].as<float>(), o[2].as<float>(), o[3].as<float>()};
  }
  // Has to come after all the anchor keys, when it is settled whether the element is stretched.
  if (e.stretched && (n["size"] || n["position"]))
    throw Bad{where + ": a stretched element takes \"offsets\", not \"size\" or \"position\""};
  if (n["picture"]) e.picture = n["picture"].as<std::string>();
  if (n["preserveAspect"]) e.preserveAspect = n["preserveAspect"].as<bool>();
  if (n["color"]) e.color = colour(n["color"].as<std::string>(), where);
  if (n["raycast"]) e.raycast = n["raycast"].as<bool>();
  if (n["text"]) e.text = n["text"].as<std::string>();
  if (n["fontSize"]) e.fontSize = n["fontSize"].as<float>();
  if (n["align"]) e.align = alignment(n["align"].as<std::string>(), where);
  if (n["wrap"]) e.wrap = n["wrap"].as<bool>();
  if (n["lineSpacing"]) e.lineSpacing = n["lineSpacing"].as<float>();
  if (n["textComponent"]) e.textComponent = n["textComponent"].as<std::string>();
  if (n["placeholder"]) e.placeholder = n["placeholder"].as<std::string>();
  if (n["characterLimit"]) e.characterLimit = n["characterLimit"].as<int>();
  if (n["shown"]) e.shown = n["shown"].as<bool>();
  if (e.kind == Kind::InputField && e.textComponent.empty())
    throw Bad{where + ": an inputField names its text in \"textComponent\""};
  if (const auto& children = n["children"]) {
    if (!children.IsSequence()) throw Bad{where + ": \"children\" is a list of elements"};
    std::set<std::string> names;
    for (const auto& c : children) {
      e.children.push_back(readElement(c, where, false));
      // Paths of names identify elements, so siblings must differ. The same name may occur in
      // different branches.
      if (!names.insert(e.children.back().name).second)
        throw Bad{where + ": two children are called \"" + e.children.back().name + "\""};
    }
  }
  return e;
}

void placeElement(const LayoutElement& e, const Rect& parent, const std::string& parentPath,
                  std::vector<LayoutFile::Placed>& out) {
  // parent may refer to an entry of out, so it is read completely before the push_back below,
  // which can move the entries in memory.
  const Vec2 lo{parent.x + parent.width * e.anchorMin.x, parent.y + parent.height * e.anchorMin.y};
  const Vec2 hi{parent.x + parent.width * e.anchorMax.x, parent.y + parent.height * e.anchorMax.y};
  Rect r;
  if (e.stretched) {
    // All four offsets count inwards: [10, 20, 10, 20] in a 750 x 1335 parent gives the corners
    // (10, 20) and (740, 1315).
    r = Rect::fromMinMax({lo.x + e.offsets.x, lo.y + e.offsets.y}, {hi.x - e.offsets.z, hi.y - e.offsets.w});
  } else {
    // The pivot is the point of the element that lands on anchor plus position: a centred 100 x 40
    // element in a 750 x 1335 parent starts at (325, 647.5).
    r = {lo.x + e.position.x - e.pivot.x * e.size.x, lo.y + e.position.y - e.pivot.y * e.size.y, e.size.x, e.size.y};
  }
  const std::string path = parentPath.empty() ? e.name : parentPath + "/" + e.name;
  // The entry points into the element tree, so it is valid only while the LayoutFile lives and is
  // not moved or changed. Parents come before their children.
  out.push_back({path, &e, r});
  for (const auto& c : e.children) placeElement(c, r, path, out);
}

void setRect(RectTransform& rt, const LayoutElement& e) {
  rt.anchorMin = e.anchorMin;
  rt.anchorMax = e.anchorMax;
  rt.pivot = e.pivot;
  if (e.stretched) {
    rt.setOffsetMin({e.offsets.x, e.offsets.y});
    // The file counts right and top inwards, while the upper offset is measured outwards from the
    // anchor, hence the signs: a right of 10 becomes -10.
    rt.setOffsetMax({-e.offsets.z, -e.offsets.w});
  } else {
    rt.sizeDelta = e.size;
    rt.setAnchoredPosition(e.position);
  }
}

SceneObject& buildElement(const LayoutElement& e, Transform* parent) {
  auto& o = SceneObject::create(e.name, parent);
  setRect(o.addComponent<RectTransform>(), e);
  switch (e.kind) {
    case Kind::Group:
      break;
    case Kind::Image:
    // A button is an image with a Button added, so the image keys hold for both.
    case Kind::Button: {
      auto& image = o.addComponent<Image>();
      if (!e.picture.empty()) image.setSprite(e.picture);
      image.preserveAspect = e.preserveAspect;
      // Without a colour in the file the component keeps its own default.
      if (e.color) image.color = *e.color;
      image.raycastTarget = e.raycast;
      if (e.kind == Kind::Button) o.addComponent<Button>();
      break;
    }
    case Kind::Text: {
      auto& text = o.addComponent<Text>();
      text.setText(e.text);
      text.fontSize = e.fontSize;
      text.alignment = e.align;
      text.wrap = e.wrap;
      text.lineSpacing = e.lineSpacing;
      if (e.color) text.color = *e.color;
      text.raycastTarget = e.raycast;
      break;
    }
    case Kind::InputField: {
      auto& image = o.addComponent<Image>();
      if (!e.picture.empty()) image.setSprite(e.picture);
      if (e.color) image.color = *e.color;
      o.addComponent<InputField>();
      break;
    }
  }
  for (const auto& c : e.children) buildElement(c, &o.transform());
  // The wiring waits until the children exist, because the names refer to objects below this one.
  // A name that is not found leaves the reference unset, without an error.
  if (e.kind == Kind::InputField) {
    auto& field = *o.getComponent<InputField>();
    if (auto* t = findByName(o, e.textComponent)) field.textComponent = t->getComponent<Text>();
    if (!e.placeholder.empty())
      if (auto* p = findByName(o, e.placeholder)) field.placeholder = p->getComponent<Text>();
    if (e.characterLimit > 0) field.setCharacterLimit(e.characterLimit);
  }
  // Hiding comes last, so a hidden element has its children and wiring like a shown one.
  if (!e.shown) o.setActive(false);
  return o;
}

}  // namespace

std::variant<LayoutFile, std::string> LayoutFile::load(const std::string& nameOrPath) {
  const std::string path = nameOrPath.starts_with("Layouts/") ? nameOrPath : "Layouts/" + nameOrPath;
  auto text = Assets::readText(path, {".yaml", ".yml"});
  if (!text) return "layout \"" + path + "\" could not be read";
  return parse(*text, path);
}

std::variant<LayoutFile, std::string> LayoutFile::parse(const std::string& yamlText, const std::string& fileName) {
  LayoutFile file;
  file.fileName_ = fileName;
  try {
    const YAML::Node doc = YAML::Load(yamlText);
    // The root is read first, so the messages about "canvas" and "forms" can use its name.
    file.root_ = readElement(doc, "", true);
    if (const auto& canvas = doc["canvas"]) {
      if (!canvas.IsMap() || !canvas["sortingOrder"]) throw Bad{file.root_.name + ": \"canvas\" needs a sortingOrder"};
      file.sortingOrder_ = canvas["sortingOrder"].as<int>();
    }
    if (const auto& forms = doc["forms"]) {
      if (!forms.IsMap()) throw Bad{file.root_.name + ": \"forms\" maps a form's name to its buttons"};
      for (const auto& kv : forms) file.forms_[kv.first.as<std::string>()] = kv.second.as<std::vector<std::string>>();
    }
  } catch (const Bad& bad) {
    return fileName + ": " + bad.what;
  } catch (const YAML::Exception& ex) {
    // Covers broken syntax as well as values that do not convert, such as a word for fontSize.
    return fileName + ": " + ex.what();
  }
  return file;
}

// The stored tree stays as it is, so one loaded file can be built many times, each call creating
// new objects.
SceneObject& LayoutFile::build(Transform* parent) const {
  SceneObject& root = buildElement(root_, parent);
  if (sortingOrder_) {
    // A screen of its own: the canvas spans the screen, whatever the root's own rectangle said.
    Canvas::setup(root, *sortingOrder_);
  }
  return root;
}

std::vector<LayoutFile::Placed> LayoutFile::placeAll() const {
  std::vector<Placed> out;
  // Without a canvas the root is placed as if its parent were the whole reference screen.
  if (!sortingOrder_) {
    placeElement(root_, {0, 0, ReferenceSize.x, ReferenceSize.y}, "", out);
    return out;
  }
  // A canvas covers the whole reference screen.
  out.push_back({root_.name, &root_, {0, 0, ReferenceSize.x, ReferenceSize.y}});
  for (const auto& c : root_.children) placeElement(c, out.front().rect, root_.name, out);
  return out;
}

// Searches depth first, so a match deep inside the first child wins over a second child of that
// name.
SceneObject* findByName(SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (Transform* child : root.transform().children())
    if (auto* found = findByName(child->object(), name)) return found;
  return nullptr;
}

}  // namespace engine::ui
