#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "framework/pool/PoolDefine.h"
#include "simulation/data/PenguinDnaElement.h"

namespace HomeScene {

// A live penguin's genome, unpacked once from its record when the penguin object is set up.
class PenguinDna : public engine::Component {
 public:
  void Init(const PenguinDnaElement& dnaElement) { dnaElement_ = dnaElement; }
  const PenguinDnaElement& DnaElement() const { return dnaElement_; }

  // The body colour of a growth form (egg, child, adult); opaque white with a warning for anything else.
  engine::Color BodyColor(CommonMorvel::PooledObjType penguinType) const;
  float BodyScale() const { return dnaElement_.BodyScale; }

  // A child genome from this genome and otherDna's: five groups, each from a parent chosen by its own coin;
  // the durations always from this genome, the shader always Standard.
  void Crossover(const PenguinDna& otherDna, const std::function<void(const PenguinDnaElement&)>& cb) const;

 private:
  static bool randInherit();
  PenguinDnaElement dnaElement_;
};

}  // namespace HomeScene
