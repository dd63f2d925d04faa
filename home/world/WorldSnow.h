#pragma once
// Snowfall over the whole field during the event, by day only.
#include "home/world/WorldBase.h"

namespace World {

class WorldSnow : public WorldBase {
 public:
  int ParticleCount() const override { return 60; }
  float SpawnPosY() const override { return 28.0f; }
  float SpawnRadius() const override { return 36.39f; }
  std::string MeshName() const override { return "MeshSnow"; }
  void Init() override;
};

}  // namespace World
