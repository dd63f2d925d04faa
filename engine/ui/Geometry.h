#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: lower left corner and size, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool empty() const { return width <= 0 || height <= 0; }
  static Rect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  Rect intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where an element is: its rectangle in its own space (origin at its pivot) and the matrix from that
// space to screen pixels (origin lower left, y up).
struct Placement {
  Mat4 toScreen{1.0f};
  Rect rect;
  Vec2 toScreenPoint(Vec2 local) const {
    Vec4 p = toScreen * Vec4(local.x, local.y, 0, 1);
    return {p.x, p.y};
  }
  // Corners in screen pixels: lower left, lower right, upper right, upper left.
  void corners(Vec2 out[4]) const {
    out[0] = toScreenPoint({rect.x, rect.y});
    out[1] = toScreenPoint({rect.xMax(), rect.y});
    out[2] = toScreenPoint({rect.xMax(), rect.yMax()});
    out[3] = toScreenPoint({rect.x, rect.yMax()});
  }
  Rect screenBounds() const {
    Vec2 c[4];
    corners(c);
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
  }
  // The point of the element's plane under a screen point, in the element's space; false when the
  // element is seen edge-on.
  bool screenToLocal(Vec2 screen, Vec2& local) const;
  // Whether the element's face points away from the viewer (turned over by its rotation).
  bool reversed() const { return toScreen[2][2] < 0; }
};

}  // namespace engine::ui
