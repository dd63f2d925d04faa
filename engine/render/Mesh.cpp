/*
 * Stores triangle geometry as one vertex array plus a list of indices for each sub-mesh, all
 * pointing into that array. The setters, append() and recalculateNormals() finish in
 * markChanged(), which drops the coarser levels, raises the version and refreshes the bounds.
 * Positions have to be set first, because the other attributes fill only existing vertices and
 * setTriangles() rejects indices past the vertex count. The serial identifies one object for its
 * whole life, and the destructor passes it to gpu::forget().
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/GpuResources.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)), serial_(gpu::nextSerial()) {}

// The copy is a separate object, so it draws its own serial and starts again at version 1. The
// levels of detail are left behind.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_), vertices_(o.vertices_), subMeshes_(o.subMeshes_), bounds_(o.bounds_), serial_(gpu::nextSerial()) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  vertices_ = o.vertices_;
  subMeshes_ = o.subMeshes_;
  bounds_ = o.bounds_;
  // The serial stays the same across an assignment, so the higher version is what shows that the
  // contents are new.
  ++version_;
  return *this;
}

// The source keeps its own serial because its destructor still runs and forgets that number; a
// shared serial would be forgotten while this mesh is in use.
Mesh::Mesh(Mesh&& o) noexcept
    : name_(std::move(o.name_)), vertices_(std::move(o.vertices_)), subMeshes_(std::move(o.subMeshes_)),
      bounds_(o.bounds_), serial_(gpu::nextSerial()) {}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this == &o) return *this;
  name_ = std::move(o.name_);
  vertices_ = std::move(o.vertices_);
  subMeshes_ = std::move(o.subMeshes_);
  bounds_ = o.bounds_;
  ++version_;
  return *this;
}

Mesh::~Mesh() { gpu::forget(gpu::Kind::Mesh, serial_); }

void Mesh::setPositions(const std::vector<Vec3>& positions) {
  // Vertices that survive the resize keep their normal, uv and color; added ones start with an
  // upward normal and white.
  vertices_.resize(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) vertices_[i].position = positions[i];
  markChanged();
}

void Mesh::setNormals(const std::vector<Vec3>& normals) {
  for (std::size_t i = 0; i < normals.size() && i < vertices_.size(); ++i) vertices_[i].normal = normals[i];
  markChanged();
}

void Mesh::setUVs(const std::vector<Vec2>& uvs) {
  for (std::size_t i = 0; i < uvs.size() && i < vertices_.size(); ++i) vertices_[i].uv = uvs[i];
  markChanged();
}

void Mesh::setColors(const std::vector<Vec4>& colors) {
  for (std::size_t i = 0; i < colors.size() && i < vertices_.size(); ++i) vertices_[i].color = colors[i];
  markChanged();
}

void Mesh::setSubMeshCount(int count) {
  // One sub-mesh is the minimum, so a count of 0 or -2 gives 1. Shrinking discards the triangles
  // of the slots cut off.
  subMeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
  markChanged();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
  // Gives the function something to return by reference when the slot does not exist.
  static const std::vector<std::uint32_t> none;
  if (subMesh < 0 || subMesh >= subMeshCount()) return none;
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
  if (subMesh < 0) return false;
  if (indices.size() % 3 != 0) {
    Log::error("mesh \"" + name_ + "\": triangle indices must come in threes");
    return false;
  }
  // Every index is checked before anything is stored, so a rejected list leaves the mesh as it
  // was.
  for (auto i : indices) {
    if (i >= vertices_.size()) {
      Log::error("mesh \"" + name_ + "\": triangle index " + std::to_string(i) + " is past the " +
                 std::to_string(vertices_.size()) + " vertices");
      return false;
    }
  }
  // Setting slot 3 on a mesh with one slot creates slots 1 and 2 empty.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
  markChanged();
  return true;
}

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (auto& s : subMeshes_) n += s.size() / 3;
  return n;
}

void Mesh::append(const Mesh& other, const Mat4& transform, int slot, const std::optional<Vec4>& color) {
  slot = std::max(0, slot);
  if (slot >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(slot) + 1);
  // Appended indices shift by the vertices already here: with 4 present, source index 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // The inverse transpose keeps normals perpendicular under uneven scale. It needs an invertible
  // transform, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // A mirroring transform turns the surface inside out: keep the triangles facing outwards.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  for (const Vertex& v : other.vertices_) {
    Vertex w = v;
    w.position = Vec3(transform * Vec4(v.position, 1.0f));
    Vec3 n = normalMatrix * v.normal;
    float len = glm::length(n);
    w.normal = len > 1e-8f ? n / len : Vec3(0, 1, 0);
    if (color) w.color = v.color * *color;
    vertices_.push_back(w);
  }
  auto& dst = subMeshes_[static_cast<std::size_t>(slot)];
  // All sub-meshes of the source end up in the one slot.
  for (const auto& src : other.subMeshes_) {
    for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
      dst.push_back(base + src[i]);
      dst.push_back(base + (mirrored ? src[i + 2] : src[i + 1]));
      dst.push_back(base + (mirrored ? src[i + 1] : src[i + 2]));
    }
  }
  markChanged();
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> sum(vertices_.size(), Vec3(0));
  for (auto& s : subMeshes_) {
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vec3& a = vertices_[s[i]].position;
      const Vec3& b = vertices_[s[i + 1]].position;
      const Vec3& c = vertices_[s[i + 2]].position;
      // The cross product is twice the triangle's area long, so leaving it unnormalized gives
      // large faces more say.
      Vec3 n = glm::cross(b - a, c - a);  // area-weighted
      sum[s[i]] += n;
      sum[s[i + 1]] += n;
      sum[s[i + 2]] += n;
    }
  }
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    float len = glm::length(sum[i]);
    // Vertices without any usable triangle get an upward normal instead of a division by zero.
    vertices_[i].normal = len > 1e-12f ? sum[i] / len : Vec3(0, 1, 0);
  }
  markChanged();
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // The limits start inverted so that the first vertex replaces both. With x from -1 to 3 the
  // center is 1 and the extent 2.
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

const Mesh& Mesh::forScreenSize(float pixels) const {
  const Mesh* pick = this;
  // The last match wins, which is why the list must run finest first. With limits 160 and 45, 100
  // pixels picks the first level, 30 matches both and picks the second, and 200 stays with this
  // mesh.
  for (const auto& lod : lods_)
    if (lod.mesh && pixels < lod.belowPixels) pick = lod.mesh.get();
  return *pick;
}

void Mesh::markChanged() {
  // Coarser levels made from the old shape would no longer match it.
  lods_.clear();
  ++version_;
  recalculateBounds();
}

}  // namespace engine
