/*
 * Generates vertices and indices for simple solids and flat shapes. Sphere, cylinder, cone and
 * capsule describe half of their outline from top to bottom and let lathe() turn it about the y
 * axis; the ellipsoid is a unit sphere stretched through Mesh::append(). Box, disc and quad lay
 * out their own vertices. In each builder the vertices go in before setTriangles(), which checks
 * the indices against them and also brings the bounds up to date.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Callers that derive a second count from the segments, such as rings or cap steps, clamp first so
// that both counts agree with what lathe() uses.
int clampSegments(int s, int lo) { return std::clamp(s, lo, 256); }

// A quarter arc of the profile around centre (cr, cy) from angle a0 to a1 (radians, 0 = outwards).
void arc(std::vector<MeshBuilder::ProfilePoint>& out, float cr, float cy, float r, float a0, float a1, int steps,
         bool includeFirst) {
  for (int i = includeFirst ? 0 : 1; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    Vec2 n{std::cos(a), std::sin(a)};
    // At a pole the cosine can round to just below zero. Raising the radius to exactly 0 lets
    // lathe() recognise the pole with its radius > 0 tests.
    out.push_back({std::max(0.0f, cr + r * n.x), cy + r * n.y, n});
  }
}
}  // namespace

Mesh MeshBuilder::lathe(const std::vector<ProfilePoint>& profile, int segments) {
  Mesh mesh("Lathe");
  segments = clampSegments(segments, 3);
  // A single point spans no band, so the result is an empty mesh.
  if (profile.size() < 2) return mesh;
  auto& verts = mesh.editVertices();
  // Arc length down the profile, for the v coordinate.
  std::vector<float> along(profile.size(), 0.0f);
  for (std::size_t i = 1; i < profile.size(); ++i)
    along[i] = along[i - 1] + std::hypot(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y);
  // A profile whose points all coincide has no length; 1 avoids dividing by zero.
  const float total = along.back() > 0 ? along.back() : 1.0f;
  const int ring = segments + 1;  // the seam is duplicated for the texture coordinates
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const auto& p = profile[i];
    // A profile point without a usable normal is treated as facing straight outwards.
    Vec2 n2 = glm::length(p.normal) > 1e-8f ? glm::normalize(p.normal) : Vec2(1, 0);
    for (int j = 0; j < ring; ++j) {
      float t = static_cast<float>(j) / static_cast<float>(segments);
      float a = t * 2.0f * kPi;  // from +z turning towards +x: clockwise seen from above
      float s = std::sin(a), c = std::cos(a);
      Vertex v;
      v.position = {p.radius * s, p.y, p.radius * c};
      v.normal = glm::normalize(Vec3{n2.x * s, n2.y, n2.x * c});
      // The u coordinate runs once around, and v falls from 1 at the first profile point to 0 at
      // the last, in proportion to the distance covered.
      v.uv = {t, 1.0f - along[i] / total};
      verts.push_back(v);
    }
  }
  std::vector<std::uint32_t> tri;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const auto& p0 = profile[i];
    const auto& p1 = profile[i + 1];
    if (p0.radius == p1.radius && p0.y == p1.y) continue;  // a sharp edge, no band between
    for (int j = 0; j < segments; ++j) {
      // Vertices are stored ring by ring. With 8 segments a ring has 9 vertices, so i = 1 and j =
      // 2 give a = 11, b = 12, c = 20 and d = 21.
      auto a = static_cast<std::uint32_t>(i * ring + j), b = a + 1;
      auto c = static_cast<std::uint32_t>((i + 1) * ring + j), d = c + 1;
      // Where a ring has radius 0 its vertices share one point, and the triangle with an edge on
      // that ring would have no area. A band touching the axis therefore gets one triangle per
      // segment instead of two.
      if (p0.radius > 0) tri.insert(tri.end(), {a, c, b});
      if (p1.radius > 0) tri.insert(tri.end(), {b, c, d});
    }
  }
  mesh.setTriangles(std::move(tri), 0);
  return mesh;
}

Mesh MeshBuilder::sphere(float radius, int segments) {
  segments = clampSegments(segments, 6);
  // Half as many steps from pole to pole as around gives roughly square cells: 24 segments make 12
  // bands.
  int rings = std::max(3, segments / 2);
  std::vector<ProfilePoint> profile;
  arc(profile, 0.0f, 0.0f, radius, kPi / 2, -kPi / 2, rings, true);
  Mesh m = lathe(profile, segments);
  m.setName("Sphere");
  return m;
}

Mesh MeshBuilder::ellipsoid(const Vec3& radii, int segments) {
  Mesh unit = sphere(1.0f, segments);
  Mesh m("Ellipsoid");
  // Going through append() also corrects the normals for the uneven scale, which scaling the
  // positions alone would not do.
  m.append(unit, glm::scale(Mat4(1.0f), radii), 0);
  return m;
}

Mesh MeshBuilder::box(const Vec3& size, float roundness, int segments) {
  Mesh mesh("Box");
  const Vec3 half = glm::abs(size) * 0.5f;
  // The radius cannot exceed half the shortest side: a 1 x 2 x 4 box with roundness 0.8 gets 0.5.
  const float r = std::clamp(roundness, 0.0f, std::min({half.x, half.y, half.z}));
  const Vec3 inner = half - Vec3(r);
  // A sharp box needs no rounded zone, so the segment count is ignored and each face has just four
  // vertices.
  const int k = r > 0 ? clampSegments(segments, 1) : 0;
  // Grid coordinates along one axis of a face: the rounded zone sampled by equal steps of the normal's
  // angle (up to 45 degrees; the neighbouring face does the rest), then the flat middle.
  auto axis = [&](float h, float in) {
    std::vector<float> c;
    // With r = 0.5 and k = 2 the offsets beyond the inner edge are 0.5 at 45 degrees and about
    // 0.207 at 22.5, so the outermost line lies exactly on the box's edge.
    for (int i = k; i >= 1; --i) c.push_back(-in - r * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(k)));
    c.push_back(-in);
    c.push_back(in);
    for (int i = 1; i <= k; ++i) c.push_back(in + r * std::tan(kPi / 4 * static_cast<float>(i) / static_cast<float>(k)));
    if (k == 0) c = {-h, h};
    return c;
  };
  struct Face {
    Vec3 n, u, v;
  };
  // In each row cross(u, v) equals n, so the single index order used below faces outwards on all
  // six sides.
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  auto& verts = mesh.editVertices();
  std::vector<std::uint32_t> tri;
  for (const Face& f : faces) {
    auto comp = [](const Vec3& a, const Vec3& axisDir) { return std::fabs(glm::dot(a, axisDir)); };
    auto cu = axis(comp(half, f.u), comp(inner, f.u));
    auto cv = axis(comp(half, f.v), comp(inner, f.v));
    // Texture coordinates as seen from outside the face, upright where the face is upright.
    Vec3 up = std::fabs(f.n.y) > 0.5f ? Vec3(0, 0, f.n.y > 0 ? 1.0f : -1.0f) : Vec3(0, 1, 0);
    Vec3 right = glm::cross(up, -f.n);
    const auto base = static_cast<std::uint32_t>(verts.size());
    for (float y : cv) {
      for (float x : cu) {
        Vec3 q = f.n * comp(half, f.n) + f.u * x + f.v * y;
        // The nearest point of the inner box serves as the centre of the rounding. Over the flat
        // middle the offset d is straight along the face normal and the point stays put; near
        // edges and corners it leans, and the point is pulled in to distance r.
        Vec3 clamped = glm::clamp(q, -inner, inner);
        Vec3 d = q - clamped;
        Vertex vert;
        if (r > 0 && glm::length(d) > 1e-8f) {
          vert.normal = glm::normalize(d);
          vert.position = clamped + vert.normal * r;
        } else {
          vert.normal = f.n;
          vert.position = q;
        }
        // Projecting the finished position onto the face and dividing by the full side maps -half
        // to 0 and +half to 1.
        vert.uv = {glm::dot(vert.position, right) / (2 * comp(half, right)) + 0.5f,
                   glm::dot(vert.position, up) / (2 * comp(half, up)) + 0.5f};
        verts.push_back(vert);
      }
    }
    const auto nu = static_cast<std::uint32_t>(cu.size()), nv = static_cast<std::uint32_t>(cv.size());
    for (std::uint32_t j = 0; j + 1 < nv; ++j) {
      for (std::uint32_t i = 0; i + 1 < nu; ++i) {
        std::uint32_t a = base + j * nu + i, b = a + 1, c = a + nu, d = c + 1;
        tri.insert(tri.end(), {a, b, c, b, d, c});
      }
    }
  }
  mesh.setTriangles(std::move(tri), 0);
  return mesh;
}

Mesh MeshBuilder::cylinder(float radius, float height, int segments, float bevel) {
  const float h = height * 0.5f;
  // The bevel may use up the whole radius or half height, but no more, so the two rims cannot
  // overlap.
  const float b = std::clamp(bevel, 0.0f, std::min(radius, h));
  std::vector<ProfilePoint> p;
  p.push_back({0, h, {0, 1}});
  if (b > 0) {
    // Each arc rounds one rim. The straight side needs no points of its own, since lathe() joins
    // the end of the first arc to the start of the second.
    arc(p, radius - b, h - b, b, kPi / 2, 0, 6, true);
    arc(p, radius - b, -h + b, b, 0, -kPi / 2, 6, true);
  } else {
    // Each rim point appears twice, with the cap's normal and with the side's, which keeps the
    // edge sharp; lathe() adds no band between the pair.
    p.push_back({radius, h, {0, 1}});
    p.push_back({radius, h, {1, 0}});
    p.push_back({radius, -h, {1, 0}});
    p.push_back({radius, -h, {0, -1}});
  }
  p.push_back({0, -h, {0, -1}});
  Mesh m = lathe(p, segments);
  m.setName("Cylinder");
  return m;
}

Mesh MeshBuilder::cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // For radius 3 and height 4 this is (0.8, 0.6), perpendicular to the slope (3, -4).
  Vec2 side = glm::normalize(Vec2{height, radius});  // outward normal of the slanted side
  std::vector<ProfilePoint> p = {
      {0, h, side}, {radius, -h, side}, {radius, -h, {0, -1}}, {0, -h, {0, -1}}};
  Mesh m = lathe(p, segments);
  m.setName("Cone");
  return m;
}

Mesh MeshBuilder::capsule(float radius, float height, int segments) {
  segments = clampSegments(segments, 6);
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
  // diameter gives 0, leaving a sphere of the full radius.
  const float h = std::max(0.0f, height * 0.5f - radius);
  int steps = std::max(3, segments / 4);
  std::vector<ProfilePoint> p;
  arc(p, 0, h, radius, kPi / 2, 0, steps, true);
  arc(p, 0, -h, radius, 0, -kPi / 2, steps, true);
  Mesh m = lathe(p, segments);
  m.setName("Capsule");
  return m;
}

Mesh MeshBuilder::disc(float radius, int segments, float innerRadius) {
  segments = clampSegments(segments, 3);
  innerRadius = std::clamp(innerRadius, 0.0f, radius);
  Mesh mesh("Disc");
  auto& verts = mesh.editVertices();
  std::vector<std::uint32_t> tri;
  const int ring = segments + 1;
  // The inner ring is written even at radius 0, where its vertices all sit in the centre, so the
  // index arithmetic below is the same for discs and rings.
  for (int r = 0; r < 2; ++r) {
    float rad = r == 0 ? innerRadius : radius;
    for (int j = 0; j < ring; ++j) {
      float a = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * kPi;
      Vertex v;
      v.position = {rad * std::sin(a), 0, rad * std::cos(a)};
      v.normal = {0, 1, 0};
      v.uv = {v.position.x / (2 * radius) + 0.5f, v.position.z / (2 * radius) + 0.5f};
      verts.push_back(v);
    }
  }
  for (int j = 0; j < segments; ++j) {
    auto a = static_cast<std::uint32_t>(j), b = a + 1;
    auto c = static_cast<std::uint32_t>(ring + j), d = c + 1;
    // Without a hole this triangle would have two corners in the centre and no area.
    if (innerRadius > 0) tri.insert(tri.end(), {a, c, b});
    tri.insert(tri.end(), {b, c, d});
  }
  mesh.setTriangles(std::move(tri), 0);
  return mesh;
}

Mesh MeshBuilder::quad(const Vec2& size) {
  Mesh mesh("Quad");
  const float w = size.x * 0.5f, h = size.y * 0.5f;
  // Positions come first because they create the four vertices that the next calls fill and refer
  // to.
  mesh.setPositions({{-w, -h, 0}, {-w, h, 0}, {w, -h, 0}, {w, h, 0}});
  mesh.setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh.setUVs({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  mesh.setTriangles({0, 1, 2, 2, 1, 3}, 0);
  return mesh;
}

}  // namespace engine
