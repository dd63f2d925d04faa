#pragma once
// Screens laid out in data: a YAML file under the asset folder ("Layouts/<Name>") holds the element tree of
// a screen or template: each element's name, kind, anchors, pivot, size, position, picture, colour, font
// size and literal texts. The loader builds that tree under a parent; the screen's code finds its widgets
// by name and wires them.
//
// An element:
//   name: MainText            required; the object's name, which automation and the dump use
//   kind: text                group | image | text | button | inputField (default group)
//   anchor: [0.5, 0.5]        one anchor point (the pivot defaults to it), or
//   anchorMin / anchorMax     two corners, with `offsets: [left, bottom, right, top]` inside them;
//   stretch: true             the whole parent (anchors 0..1), optionally with `offsets`
//   pivot, position, size     reference units of the 750 x 1335 canvas
//   picture: Sprites/UI/Panel an SVG picture (image and button); preserveAspect: true keeps its proportions
//   color: "#rrggbb[aa]"      the graphic's colour; raycast: false lets touches through
//   text, fontSize, align (UpperLeft ... LowerRight), wrap, lineSpacing (text)
//   textComponent / placeholder / characterLimit (inputField: names of its child texts)
//   shown: false              built hidden
//   children: [...]
// The root may carry `canvas: {sortingOrder: N}` to be a screen canvas of its own, and `forms:` lists the
// sets of buttons (or of the groups holding them) that are never shown together (a dialog's forms), which
// the layout rules allow to overlap.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::ui {

struct LayoutElement {
  enum class Kind { Group, Image, Text, Button, InputField };

  std::string name;
  Kind kind = Kind::Group;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  bool stretched = false;     // anchors apart: size and position come from `offsets`
  Vec4 offsets{0, 0, 0, 0};   // left, bottom, right, top
  std::string picture;
  bool preserveAspect = false;
  std::optional<Color> color;
  bool raycast = true;
  std::string text;
  float fontSize = 32;
  TextAnchor align = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  std::string textComponent, placeholder;
  int characterLimit = 0;
  bool shown = true;
  std::vector<LayoutElement> children;
};

class LayoutFile {
 public:
  static constexpr Vec2 ReferenceSize{750, 1335};

  // Reads "Layouts/<name>" (the resource path may be given whole); what is wrong otherwise, naming the file.
  static std::variant<LayoutFile, std::string> load(const std::string& nameOrPath);
  static std::variant<LayoutFile, std::string> parse(const std::string& yamlText, const std::string& fileName);

  const LayoutElement& root() const { return root_; }
  const std::string& fileName() const { return fileName_; }
  std::optional<int> canvasSortingOrder() const { return sortingOrder_; }
  const std::map<std::string, std::vector<std::string>>& forms() const { return forms_; }

  // Builds the tree under `parent` (null: at the top of the scene) and returns the root object. A root with
  // a canvas becomes a screen canvas scaled from the reference size.
  SceneObject& build(Transform* parent) const;

  // Every element's rectangle in reference units, the whole canvas being (0, 0)-(750, 1335), by path of
  // names from the root ("GlobalDialog/Frame/MainText").
  struct Placed {
    std::string path;
    const LayoutElement* element;
    Rect rect;  // lower left corner and size
  };
  std::vector<Placed> placeAll() const;

 private:
  std::string fileName_;
  LayoutElement root_;
  std::optional<int> sortingOrder_;
  std::map<std::string, std::vector<std::string>> forms_;
};

// The first object called `name` at or below `root`, shown or hidden; null when there is none.
SceneObject* findByName(SceneObject& root, const std::string& name);

}  // namespace engine::ui
