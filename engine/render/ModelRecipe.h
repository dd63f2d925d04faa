#pragma once
// Models authored as recipes: a YAML file under assets/Models/ that lists primitives, each with its
// shape and size, a transform, a material slot and optionally a vertex colour. For example:
//
//   name: Snowman
//   slots: 2                       # optional: at least this many material slots
//   lod: [160, 45]                 # optional: coarser meshes below these on-screen sizes (pixels); false: none
//   parts:
//     - shape: sphere              # sphere ellipsoid box cylinder cone capsule disc quad
//       radius: 1.2
//       position: [0, 1.2, 0]
//     - shape: cone
//       radius: 0.16
//       height: 0.8
//       position: [0, 3.0, -0.8]
//       rotation: [-90, 0, 0]      # Euler degrees (z, then x, then y)
//       scale: 1                   # a number or [x, y, z]
//       slot: 1                    # material slot (sub-mesh), default 0
//       color: [1.0, 0.55, 0.2]    # vertex colour, multiplies the slot's material: [r, g, b(, a)] or "#ff8c33"
//       segments: 24
//
// Sizes per shape: sphere radius; ellipsoid radii [x, y, z]; box size [x, y, z] and roundness;
// cylinder radius, height and bevel; cone radius and height; capsule radius and height (whole length);
// disc radius and inner; quad size [w, h].
//
// Levels of detail: besides the mesh as written, two coarser ones are built with fewer segments (half,
// at least 8; a third, at least 6); the renderer draws them while the model is small on screen, which
// is what keeps a field full of figures cheap.
#include <memory>
#include <string>
#include <variant>

#include "engine/render/Mesh.h"

namespace engine {

class ModelRecipe {
 public:
  // Builds the mesh of a recipe text; `source` names it in error messages.
  static std::variant<MeshPtr, std::string> parse(const std::string& text, const std::string& source);
  // The model at a resource path ("Models/Snowman"), built once and shared by every caller. Null, with
  // an error line naming the file and the part, when it is missing or wrong.
  static MeshPtr load(const std::string& resourcePath);
};

}  // namespace engine
