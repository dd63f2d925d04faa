#pragma once
// An id that names a shown object for automation and the state dump (a penguin's id, for instance). The
// owner adds it to the object and keeps Id up to date; a hidden or destroyed object is not found.
#include "engine/core/Component.h"

namespace CommonMorvel {

class TapTarget : public engine::Component {
 public:
  int Id = -1;

  // The shown object that carries this id, or null.
  static engine::SceneObject* Find(int id);
  // The id carried by the object or the nearest of its parents, or -1.
  static int IdOf(const engine::SceneObject& object);
};

}  // namespace CommonMorvel
