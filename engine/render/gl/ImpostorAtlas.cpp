/*
 * Hands out cells of one square texture to keys, with an index from key to cell. A lookup returns
 * the cell the key already has, or else claims one: first from those never handed out, then the
 * one unused for longest. A caller told that its cell is fresh must draw the picture or release
 * the cell, because the next lookup of that key reports it as already drawn.
 */
#include "engine/render/gl/ImpostorAtlas.h"

#include <functional>

namespace engine::gl {

namespace {
void mix(std::size_t& h, std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
}  // namespace

std::size_t ImpostorKeyHash::operator()(const ImpostorKey& k) const {
  std::size_t h = 0;
  mix(h, k.mesh);
  mix(h, k.meshVersion);
  for (std::size_t i = 0; i < k.materials.size(); ++i) {
    mix(h, k.materials[i]);
    mix(h, k.materialVersions[i]);
  }
  mix(h, k.look);
  // Yaw and pitch are folded into one number. Keys that still collide are told apart by the key's
  // equality, so a collision costs time but never returns the wrong picture.
  mix(h, static_cast<std::uint64_t>(k.yaw) * 1000003u + static_cast<std::uint64_t>(k.pitch));
  return h;
}

ImpostorAtlas::ImpostorAtlas() : cells_(kCells) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter needs mipmaps, and this texture has only level 0, so without this
  // line it could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ImpostorAtlas::~ImpostorAtlas() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
}

int ImpostorAtlas::find(const ImpostorKey& key, std::int64_t frame, bool& fresh) {
  fresh = false;
  if (auto it = index_.find(key); it != index_.end()) {
    cells_[static_cast<std::size_t>(it->second)].lastUsed = frame;
    return it->second;
  }
  int pick = -1;
  if (nextEmpty_ < kCells) {
    pick = nextEmpty_++;
  } else {
    // Starting from the current frame means that only cells last used before it qualify. A picture
    // already handed out this frame is therefore never replaced.
    std::int64_t oldest = frame;
    for (int i = 0; i < kCells; ++i) {
      if (cells_[static_cast<std::size_t>(i)].lastUsed < oldest) {
        oldest = cells_[static_cast<std::size_t>(i)].lastUsed;
        pick = i;
      }
    }
    if (pick < 0) return -1;
  }
  Cell& c = cells_[static_cast<std::size_t>(pick)];
  // A released cell still carries its old key, which another cell may hold by now; erasing it
  // without this check would drop that cell's entry.
  if (c.holds) index_.erase(c.key);
  c.key = key;
  c.lastUsed = frame;
  c.holds = true;
  index_.emplace(key, pick);
  fresh = true;
  return pick;
}

void ImpostorAtlas::release(int cell) {
  if (cell < 0 || cell >= kCells) return;
  Cell& c = cells_[static_cast<std::size_t>(cell)];
  if (c.holds) index_.erase(c.key);
  c.holds = false;
  // Being older than any real frame, -1 makes this cell an early choice once the never-used cells
  // have run out.
  c.lastUsed = -1;
}

void ImpostorAtlas::cellOrigin(int cell, int& x, int& y) const {
  // With 21 cells per row, cell 22 is column 1 of row 1, so its picture starts at (97, 97).
  x = (cell % kPerRow) * kCell + 1;
  y = (cell / kPerRow) * kCell + 1;
}

Vec4 ImpostorAtlas::uvRect(int cell) const {
  int x, y;
  cellOrigin(cell, x, y);
  const float s = static_cast<float>(kSize);
  return {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(kCell - 2) / s,
          static_cast<float>(kCell - 2) / s};
}

}  // namespace engine::gl
