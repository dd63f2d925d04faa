#pragma once
// Procedural meshes, all centred on the origin with smooth normals and texture coordinates, one
// material slot. Round shapes take a segment count around the vertical axis.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
 public:
  static Mesh sphere(float radius, int segments = 24);
  static Mesh ellipsoid(const Vec3& radii, int segments = 24);
  // A box; a roundness above zero rounds every edge and corner with that radius.
  static Mesh box(const Vec3& size, float roundness = 0.0f, int segments = 4);
  // Upright cylinder; a bevel above zero rounds the rim of both caps.
  static Mesh cylinder(float radius, float height, int segments = 24, float bevel = 0.0f);
  // Upright cone, base at -height/2, tip at +height/2.
  static Mesh cone(float radius, float height, int segments = 24);
  // Upright capsule: `height` is the whole length, caps included.
  static Mesh capsule(float radius, float height, int segments = 24);
  // Flat disc in the ground plane facing up; an inner radius above zero makes a ring.
  static Mesh disc(float radius, int segments = 48, float innerRadius = 0.0f);
  // Flat quad in the x-y plane facing -z (towards a camera that looks along +z).
  static Mesh quad(const Vec2& size);

  // A surface of revolution about the y axis. Each profile point has a radius, a height and the
  // profile's outward normal there (normal.x along the radius, normal.y up); two points at the same
  // place with different normals make a sharp edge. The profile runs from top to bottom.
  struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
  };
  static Mesh lathe(const std::vector<ProfilePoint>& profile, int segments);
};

}  // namespace engine
