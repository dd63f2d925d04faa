#pragma once
#include "engine/core/Bounds.h"
// A triangle mesh with several material slots (sub-meshes). Triangles are front-facing when their
// corners run clockwise as seen on screen; their normal cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  Vec4 color{1, 1, 1, 1};
};

class Mesh;

// A coarser stand-in for a mesh, used while the mesh is drawn smaller than `belowPixels` on screen
// (the height of its bounding sphere).
struct MeshLod {
  std::shared_ptr<const Mesh> mesh;
  float belowPixels = 0;
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  // Direct access; call markChanged() after editing.
  std::vector<Vertex>& editVertices() { return vertices_; }
  std::size_t vertexCount() const { return vertices_.size(); }

  // Unity-style setters: positions resize the vertex list; the others fill as far as they reach.
  void setPositions(const std::vector<Vec3>& positions);
  void setNormals(const std::vector<Vec3>& normals);
  void setUVs(const std::vector<Vec2>& uvs);
  void setColors(const std::vector<Vec4>& colors);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void setSubMeshCount(int count);
  const std::vector<std::uint32_t>& triangles(int subMesh) const;
  // Indices in threes. Returns false (and changes nothing) when an index is out of range or the count
  // is not a multiple of three.
  bool setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
  std::size_t triangleCount() const;

  // Appends another mesh's triangles into `slot`, moved by `transform`, optionally tinted.
  void append(const Mesh& other, const Mat4& transform, int slot, const std::optional<Vec4>& color = std::nullopt);

  void recalculateNormals();
  void recalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Levels of detail, finest first (each with a smaller belowPixels than the one before). Any change
  // of the mesh drops them; copies do not take them.
  void setLods(std::vector<MeshLod> lods) { lods_ = std::move(lods); }
  const std::vector<MeshLod>& lods() const { return lods_; }
  // The mesh to draw at a screen size in pixels: this one or one of its coarser levels.
  const Mesh& forScreenSize(float pixels) const;

  // Bumps the version so that the GPU copy is refreshed; recomputes the bounds.
  void markChanged();
  std::uint64_t version() const { return version_; }
  std::uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::vector<std::uint32_t>> subMeshes_{1};
  Bounds bounds_;
  std::vector<MeshLod> lods_;
  std::uint64_t version_ = 1;
  std::uint64_t serial_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
