// Procedural meshes, model recipes and PNG files: no GL needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/Texture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/Png.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Every triangle faces out of a closed shape centred on `inside`: its normal cross(b - a, c - a) and its
// vertex normals point away from the centre.
void expectOutward(const Mesh& m, const Vec3& inside, const std::string& what) {
  // An empty mesh would pass the loop below without testing anything.
  ASSERT_GT(m.triangleCount(), 0u) << what;
  // Faults are counted and reported once per shape, so a wrongly wound mesh does not print a
  // message for each triangle.
  int wrong = 0, wrongNormals = 0;
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.triangles(s);
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vertex &a = m.vertices()[t[i]], &b = m.vertices()[t[i + 1]], &c = m.vertices()[t[i + 2]];
      // The order of the corners decides the sign: swapping two of them turns the normal round,
      // which is how a wrong winding is found.
      Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      // A triangle without area has no usable direction and would count as wrong by rounding
      // alone.
      if (glm::length(n) < 1e-9f) continue;  // a pole's sliver
      Vec3 mid = (a.position + b.position + c.position) / 3.0f;
      // Comparing with the direction from `inside` to the triangle's middle works for shapes whose
      // whole surface can be seen from that point, as with the convex ones used here.
      if (glm::dot(n, mid - inside) <= 0) ++wrong;
      // Checks the first corner of each triangle. The small negative limit lets through normals
      // that are at right angles to the direction, give or take rounding.
      if (glm::dot(a.normal, a.position - inside) < -1e-4f) ++wrongNormals;
    }
  }
  EXPECT_EQ(wrong, 0) << what << ": triangles facing inwards";
  EXPECT_EQ(wrongNormals, 0) << what << ": normals pointing inwards";
}

TEST(MeshBuilderTest, ShapesFaceOutwardWithTheirSize) {
  struct Case {
    std::string name;
    std::function<Mesh()> make;
    Vec3 extents;
  };
  // The extents are half sizes: a box of 2, 1, 3 reaches 1, 0.5, 1.5 from its centre. The
  // capsule's height of 3 includes its round ends, so it reaches 1.5 and not 2.
  const Case cases[] = {
      {"sphere", [] { return MeshBuilder::sphere(1.5f); }, Vec3(1.5f)},
      {"ellipsoid", [] { return MeshBuilder::ellipsoid({1, 2, 0.5f}); }, {1, 2, 0.5f}},
      {"box", [] { return MeshBuilder::box({2, 1, 3}); }, {1, 0.5f, 1.5f}},
      {"rounded box", [] { return MeshBuilder::box({2, 1, 3}, 0.3f); }, {1, 0.5f, 1.5f}},
      {"cylinder", [] { return MeshBuilder::cylinder(1, 2); }, {1, 1, 1}},
      {"bevelled cylinder", [] { return MeshBuilder::cylinder(19, 2.4f, 64, 0.9f); }, {19, 1.2f, 19}},
      {"cone", [] { return MeshBuilder::cone(1, 3); }, {1, 1.5f, 1}},
      {"capsule", [] { return MeshBuilder::capsule(0.5f, 3); }, {0.5f, 1.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    Mesh m = c.make();
    expectOutward(m, {0, 0, 0}, c.name);
    // The tolerance allows for round shapes built from flat pieces, which can fall a little short
    // of the true radius.
    EXPECT_NEAR(glm::length(m.bounds().extents - c.extents), 0, 0.02f) << c.name;
    // Each shape is centred on the origin, the cone too: its middle is at half its height, not at
    // its base.
    EXPECT_NEAR(glm::length(m.bounds().center), 0, 0.02f) << c.name;
  }
}

TEST(MeshBuilderTest, FlatShapesFaceWhereTheySay) {
  Mesh disc = MeshBuilder::disc(2, 16);
  Mesh ring = MeshBuilder::disc(2, 16, 1);
  Mesh quad = MeshBuilder::quad({2, 1});
  // A flat shape has no inside, so the reference point is put 1 unit behind the face; facing away
  // from it then means facing the stated way.
  expectOutward(disc, {0, -1, 0}, "disc faces up");
  expectOutward(ring, {0, -1, 0}, "ring faces up");
  expectOutward(quad, {0, 0, 1}, "quad faces -z");
  // 16 segments with two triangles each; the hole turns each segment into a four-sided piece.
  EXPECT_EQ(ring.triangleCount(), 32u);
}

TEST(MeshBuilderTest, AppendMovesTintsAndKeepsMirroredPartsOutward) {
  Mesh m;
  m.append(MeshBuilder::sphere(1), glm::translate(Mat4(1), Vec3(3, 0, 0)), 2, Vec4(1, 0.5f, 0, 1));
  // Appending to slot 2 of an empty mesh also creates slots 0 and 1, which stay empty.
  EXPECT_EQ(m.subMeshCount(), 3);
  EXPECT_TRUE(m.triangles(0).empty());
  EXPECT_NEAR(m.bounds().center.x, 3, 1e-4f);
  EXPECT_EQ(m.vertices().front().color, Vec4(1, 0.5f, 0, 1));
  Mesh mirrored;
  // A scale of -1 on one axis reverses the winding of the triangles, so append has to turn them
  // back or the cone would show its inside.
  mirrored.append(MeshBuilder::cone(1, 2), glm::scale(Mat4(1), Vec3(-1, 1, 1)), 0);
  expectOutward(mirrored, {0, 0, 0}, "mirrored cone");
  Mesh bad;
  bad.setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three vertices have the indices 0 to 2, so 3 points past the end.
  EXPECT_FALSE(bad.setTriangles({0, 1, 3}));
  // Two indices do not make a whole triangle.
  EXPECT_FALSE(bad.setTriangles({0, 1}));
  // A correct list is still accepted after the two refused ones.
  EXPECT_TRUE(bad.setTriangles({0, 1, 2}));
}

class RecipeTest : public waddle::test::WorldFixture {};

TEST_F(RecipeTest, BuildsPartsIntoSlotsWithColoursAndLevelsOfDetail) {
  auto built = ModelRecipe::parse(R"(
name: Test
slots: 3
parts:
  - shape: sphere
    radius: 1
    position: [0, 1, 0]
  - shape: cone
    radius: 0.2
    height: 0.5
    position: [0, 1, -1.2]
    rotation: [-90, 0, 0]
    slot: 1
    color: "#ff8000"
)",
                                  "test");
  // The error text is only fetched when the check fails; taking the string out of a result that
  // holds a mesh would throw.
  ASSERT_TRUE(std::holds_alternative<MeshPtr>(built)) << std::get<std::string>(built);
  MeshPtr m = std::get<MeshPtr>(built);
  EXPECT_EQ(m->name(), "Test");
  // The recipe asks for three slots while its parts fill only 0 and 1, so an unused slot still
  // counts.
  EXPECT_EQ(m->subMeshCount(), 3);
  EXPECT_FALSE(m->triangles(1).empty());
  // The cone's tip points at -z, towards the camera, and carries the vertex colour.
  float minZ = 0;
  for (auto i : m->triangles(1)) {
    const Vertex& v = m->vertices()[i];
    minZ = std::min(minZ, v.position.z);
    // The green part of #ff8000 is hex 80, which is 128 out of 255.
    EXPECT_NEAR(v.color.y, 128.0f / 255.0f, 1e-3f);
  }
  // The cone is centred at z = -1.2 and is 0.5 high. Turning it by -90 about x points its tip from
  // +y to -z, so the tip is at -1.2 - 0.25 = -1.45.
  EXPECT_NEAR(minZ, -1.45f, 1e-3f);
  ASSERT_EQ(m->lods().size(), 2u);
  EXPECT_LT(m->lods()[0].mesh->triangleCount(), m->triangleCount());
  EXPECT_LT(m->lods()[1].mesh->triangleCount(), m->lods()[0].mesh->triangleCount());
  // Comparing addresses shows which level was chosen: the full mesh for a large figure on screen,
  // then the first and the second coarser level as it gets smaller.
  EXPECT_EQ(&m->forScreenSize(500), m.get());
  EXPECT_EQ(&m->forScreenSize(100), m->lods()[0].mesh.get());
  EXPECT_EQ(&m->forScreenSize(10), m->lods()[1].mesh.get());
  EXPECT_EQ(m->lods()[1].mesh->subMeshCount(), 3) << "coarser levels keep the slots";
}

TEST_F(RecipeTest, ErrorsNameTheFileAndThePart) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks one rule. Parts are numbered from 1 in the messages, so a fault in the second
  // part must say "part 2".
  const Case cases[] = {
      {"parts: []", "\"parts\" must be a non-empty list"},
      {"parts:\n  - shape: blob", "part 1: unknown shape \"blob\""},
      {"parts:\n  - shape: sphere\n  - shape: box\n    radius: 2", "part 2: \"radius\" is not a setting of a box"},
      {"parts:\n  - shape: sphere\n    slot: 1.5", "part 1: slot must be a whole number"},
      {"parts:\n  - shape: sphere\n    color: [2, 0, 0]", "part 1: color components go from 0 to 1"},
      {"parts:\n  - shape: disc\n    radius: 1\n    inner: 1", "part 1: inner must be smaller than radius"},
      {"parts:\n  - shape: sphere\n    radius: -1", "part 1: radius must be above zero"},
      {"parts: [ {shape: sphere", "not YAML"},
      {"size: 3\nparts:\n  - shape: sphere", "\"size\" is not a recipe setting"},
  };
  for (const Case& c : cases) {
    auto built = ModelRecipe::parse(c.text, "Models/Broken");
    ASSERT_TRUE(std::holds_alternative<std::string>(built)) << c.text;
    const std::string& err = std::get<std::string>(built);
    // rfind with position 0 only matches at the very start, so the message has to begin with the
    // recipe's name.
    EXPECT_EQ(err.rfind("Models/Broken: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST_F(RecipeTest, LoadsAssetsOnceAndReportsMissingOnes) {
  MeshPtr a = ModelRecipe::load("Models/Demo/Buddy");
  ASSERT_TRUE(a);
  // The same address both times means the second load did not build another mesh.
  EXPECT_EQ(a.get(), ModelRecipe::load("Models/Demo/Buddy").get()) << "one shared mesh per model";
  EXPECT_EQ(a->subMeshCount(), 2);
  // A missing model gives a null pointer and a log entry, not an exception.
  EXPECT_FALSE(ModelRecipe::load("Models/NoSuchModel"));
  EXPECT_TRUE(Log::contains("asset not found: Models/NoSuchModel"));
  auto field = ModelRecipe::load("Models/World/SnowField");
  ASSERT_TRUE(field);
  EXPECT_NEAR(field->bounds().extents.x, 19, 1e-3f);
  // Centre plus half height is the top of the field, so objects placed at y = 0 stand on it.
  EXPECT_NEAR(field->bounds().center.y + field->bounds().extents.y, 0, 1e-3f) << "the field's top is at height 0";
}

TEST(PngTest, RoundTripKeepsRowsAndRejectsDamage) {
  Image img(3, 2, 4);
  img.setPixel(0, 0, {1, 0, 0, 1});       // lower left
  img.setPixel(2, 1, {0, 0, 1, 0.5f});    // upper right
  auto encoded = Png::encode(img);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(encoded));
  // A copy of the encoded bytes, cut short further down to act as a damaged file.
  auto bytes = std::get<std::vector<std::uint8_t>>(encoded);
  auto decoded = Png::decode(bytes);
  ASSERT_TRUE(std::holds_alternative<Image>(decoded));
  const Image& back = std::get<Image>(decoded);
  // Comparing the raw bytes covers the row order and the alpha channel in one go.
  EXPECT_EQ(back.bytes(), img.bytes());
  // PNG stores the top row first: the first pixel in the file is the upper left one.
  Image rgb = img.converted(3);
  rgb.setPixel(0, 1, {0, 1, 0, 1});
  auto path = std::filesystem::temp_directory_path() / "waddle-png-test.png";
  // An empty result means the file was written; a set one carries the error.
  ASSERT_FALSE(Png::write(path, rgb));
  auto read = Png::read(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(std::holds_alternative<Image>(read));
  // Green was put in the upper left and red in the lower left, so a picture read upside down would
  // swap these two.
  EXPECT_EQ(std::get<Image>(read).pixel(0, 1), (Color{0, 1, 0, 1}));
  EXPECT_EQ(std::get<Image>(read).pixel(0, 0), (Color{1, 0, 0, 1}));

  // Half a file still starts like a PNG, so the decoder has to notice the missing rest; the three
  // bytes below do not even start like one.
  bytes.resize(bytes.size() / 2);
  EXPECT_TRUE(std::holds_alternative<std::string>(Png::decode(bytes)));
  EXPECT_TRUE(std::holds_alternative<std::string>(Png::decode({1, 2, 3})));
  EXPECT_TRUE(Png::write("/nonexistent-dir/x.png", rgb));
}

TEST_F(RecipeTest, TexturesLoadFromPngAssetsOnce) {
  // The asset root is shared by the whole program, so it is kept here and put back below.
  const auto saved = Assets::root();
  const auto dir = std::filesystem::temp_directory_path() / "waddle-texture-test";
  std::filesystem::create_directories(dir / "Textures");
  Image img(2, 2, 4);
  img.setPixel(1, 0, {0, 1, 0, 1});
  ASSERT_FALSE(Png::write(dir / "Textures" / "Dot.png", img));
  std::filesystem::create_directories(dir / "Broken");
  { std::ofstream(dir / "Broken" / "Bad.png") << "not a picture"; }
  Assets::setRoot(dir);
  auto tex = Texture::load("Textures/Dot");
  // Loaded while the file still exists, so only the address comparison below can tell whether the
  // texture was shared.
  auto again = Texture::load("Textures/Dot");
  auto missing = Texture::load("Textures/None");
  // This file exists but holds no picture, which must give null just as a missing file does.
  auto bad = Texture::load("Broken/Bad");
  // The root is restored and the folder removed before the first check on the textures, because a
  // failing ASSERT would leave the test and skip the cleaning up.
  Assets::setRoot(saved);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex.get(), again.get());
  EXPECT_EQ(tex->width(), 2);
  // Still readable after the file is gone, since the texture holds its pixels in memory.
  EXPECT_EQ(tex->pixel(1, 0), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(missing);
  EXPECT_TRUE(Log::contains("texture not found: Textures/None"));
  EXPECT_FALSE(bad);
}

}  // namespace
