/*
 * Builds one mesh holding all the particles and then keeps its material informed of the camera's
 * up direction. Init starts corBuild, which scatters the points, sets the mesh on the renderer and
 * keeps the material and main camera. Update depends on both and does nothing until they are
 * found.
 */
#include "home/world/WorldBase.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/utility/RandomManager.h"

namespace World {

void WorldBase::Init() { startRoutine(corBuild()); }

int WorldBase::BuiltParticleCount() const {
  const auto* r = meshRenderer.get();
  // Each particle owns four vertices, so 120 vertices mean 30 particles.
  return r && r->mesh() ? static_cast<int>(r->mesh()->vertexCount() / 4) : 0;
}

engine::Routine WorldBase::corBuild() {
  auto& random = CommonMorvel::RandomManager::Instance();
  const int count = ParticleCount();
  const float radius = SpawnRadius();
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec2> uvs;
  std::vector<std::uint32_t> triangles;
  positions.reserve(static_cast<std::size_t>(count) * 4);
  for (int i = 0; i < count; ++i) {
    // Spread over a disc-like area: the angle picks how far x and z may reach.
    const float theta = random.FloatRandomRange(0.0f, std::numbers::pi_v<float>);
    // The two reaches are the cosine and sine of one angle times the radius, so no point lies
    // farther than the radius from the centre. At an angle of 0 x may use the full radius and z
    // none; at a quarter of pi each reaches about 0.71 of it.
    const float rx = std::fabs(std::cos(theta)) * radius;
    const float rz = std::fabs(std::sin(theta)) * radius;
    const float x = random.FloatRandomRange(-rx, rx);
    const float z = random.FloatRandomRange(-rz, rz);
    const auto v = static_cast<std::uint32_t>(positions.size());
    // The four corners share one point, so the quad has no area until the shader spreads it; the
    // UVs below tell the corners apart and must keep the same order.
    for (int k = 0; k < 4; ++k) positions.push_back({x, SpawnPosY(), z});
    // Two triangles share the edge from v + 1 to v + 2: for the second particle v is 4, giving 4,
    // 5, 6 and 6, 5, 7.
    triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  }
  auto mesh = std::make_shared<engine::Mesh>(MeshName());
  mesh->setPositions(positions);
  mesh->setTriangles(std::move(triangles), 0);
  mesh->setUVs(uvs);
  shaderPropIdCamDirUp = engine::prop::camDirUp();
  if (auto* r = meshRenderer.get()) {
    r->setMesh(mesh);
    mat = r->sharedMaterial();
  }
  if (auto* cam = engine::Camera::main()) camTran = &cam->object();
  co_await engine::nextFrame();
}

void WorldBase::Update() {
  if (!mat || !camTran) return;
  // After a build on frame 61 the vector is first sent on frame 120; until then the material keeps
  // the value it had.
  if (engine::World::current().time().frameCount % CamDirUpEveryFrames != 0) return;
  mat->setVector(shaderPropIdCamDirUp, engine::Vec4(camTran->transform().up(), 0));
}

}  // namespace World
