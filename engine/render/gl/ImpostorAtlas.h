#pragma once
// Pictures of small figures, drawn once and reused: an atlas of square cells, each holding one mesh
// with its materials seen from one heading and pitch under one light. Figures far enough away are
// drawn as camera-facing quads cut from it, so that their cost no longer follows their triangles.
// Cells not used for the longest time are the first to be drawn over.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine::gl {

struct ImpostorKey {
  std::uint64_t mesh = 0, meshVersion = 0;
  std::array<std::uint64_t, 4> materials{};  // serials
  std::array<std::uint64_t, 4> materialVersions{};
  std::uint64_t look = 0;  // colour override and light, hashed
  int yaw = 0, pitch = 0;  // buckets
  friend bool operator==(const ImpostorKey&, const ImpostorKey&) = default;
};

struct ImpostorKeyHash {
  std::size_t operator()(const ImpostorKey& k) const;
};

class ImpostorAtlas {
 public:
  static constexpr int kCell = 96;
  static constexpr int kSize = kCell * 21;  // 441 cells
  static constexpr int kPerRow = kSize / kCell;
  static constexpr int kCells = kPerRow * kPerRow;

  ImpostorAtlas();
  ImpostorAtlas(const ImpostorAtlas&) = delete;
  ImpostorAtlas& operator=(const ImpostorAtlas&) = delete;
  ~ImpostorAtlas();

  // The cell holding the key's picture. `fresh` tells that it was just given to the key and must be
  // drawn. -1 when every cell is in use this frame.
  int find(const ImpostorKey& key, std::int64_t frame, bool& fresh);
  // Gives a freshly found cell back (its picture was not drawn after all).
  void release(int cell);

  GLuint fbo() const { return fbo_; }
  GLuint texture() const { return texture_; }
  // Lower left corner of a cell's picture area in pixels (a one-pixel margin stays empty).
  void cellOrigin(int cell, int& x, int& y) const;
  // The picture area in texture coordinates: u0, v0, width, height.
  Vec4 uvRect(int cell) const;
  // The part of a cell's picture that the figure covers (-1..1 on both axes), kept when it is drawn.
  const Vec4& coverage(int cell) const { return cells_[static_cast<std::size_t>(cell)].coverage; }
  void setCoverage(int cell, const Vec4& r) { cells_[static_cast<std::size_t>(cell)].coverage = r; }

 private:
  struct Cell {
    ImpostorKey key;
    std::int64_t lastUsed = -1;
    bool holds = false;
    Vec4 coverage{-1, -1, 1, 1};
  };
  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  std::vector<Cell> cells_;
  std::unordered_map<ImpostorKey, int, ImpostorKeyHash> index_;
  int nextEmpty_ = 0;
};

}  // namespace engine::gl
