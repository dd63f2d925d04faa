// One frame of the home view with 300 penguin-sized meshes in 20 materials at 540 x 960, drawn by the
// machine's GL (software under xvfb-run or SDL_VIDEODRIVER=offscreen). Time per frame includes
// glFinish, so the GL has really finished drawing.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/render_bench
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyGradient.h"

using namespace engine;

namespace {

int kObjects = 300;
constexpr int kMaterials = 20;

std::unique_ptr<Window>& window() {
  static std::unique_ptr<Window> w;
  return w;
}

void buildScene(bool shadows) {
  World::reset();
  auto& cam = SceneObject::create("Camera");
  cam.setTag("MainCamera");
  cam.transform().setLocalPosition({0, 24, -50});
  cam.transform().lookAt({0, 0, 8});
  cam.addComponent<Camera>().setFieldOfView(48);
  auto& light = SceneObject::create("Light");
  light.transform().setLocalEulerAngles({48, 35, 0});
  light.addComponent<Light>();
  if (!std::getenv("XNOSKY")) SceneObject::create("Sky").addComponent<SkyGradient>();

  auto snow = Material::create(ShaderKind::Toon, {0.96f, 0.97f, 1, 1}, "Snow");
  auto& field = SceneObject::create("Field");
  if (std::getenv("XNOFIELD")) field.setActive(false);
  field.addComponent<MeshRenderer>(ModelRecipe::load("Models/World/SnowField"), std::vector<MaterialPtr>{snow});
  auto water = Material::create(ShaderKind::Standard, {0.1f, 0.22f, 0.38f, 1}, "Sea");
  auto foam = Material::create(ShaderKind::Unlit, {0.85f, 0.93f, 1, 1}, "Foam");
  foam->setFloat(prop::alpha(), 0.55f);
  auto& sea = SceneObject::create("Sea");
  if (std::getenv("XNOSEA")) sea.setActive(false);
  sea.addComponent<MeshRenderer>(ModelRecipe::load("Models/World/Sea"), std::vector<MaterialPtr>{water, foam});

  std::vector<MaterialPtr> mats;
  for (int i = 0; i < kMaterials; ++i) {
    float t = static_cast<float>(i) / kMaterials;
    mats.push_back(Material::create(std::getenv("XUNLIT") ? ShaderKind::Unlit : (i % 2 ? ShaderKind::Toon : ShaderKind::Standard),
                                    {0.4f + 0.6f * t, 0.9f - 0.5f * t, 0.6f + 0.3f * (i % 3) / 2.0f, 1},
                                    "Body" + std::to_string(i)));
  }
  auto buddy = ModelRecipe::load("Models/Demo/Buddy");
  if (std::getenv("XTINY")) {
    auto m = std::make_shared<Mesh>(MeshBuilder::box({1.5f, 2, 1.5f}));
    m->setSubMeshCount(2);
    m->setTriangles(m->triangles(0), 1);
    buddy = m;
  }
  for (int i = 0; i < kObjects; ++i) {
    // A sunflower spread over the field, every object a little different in place and heading.
    float r = 17.5f * std::sqrt((static_cast<float>(i) + 0.5f) / kObjects);
    float a = static_cast<float>(i) * 2.39996f;
    auto& o = SceneObject::create("Penguin");
    o.transform().setLocalPosition({r * std::cos(a), 0, r * std::sin(a)});
    o.transform().setLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    o.transform().setLocalScale(Vec3(0.8f));
    // Each mesh has two slots; the 20 materials are spread over both.
    o.addComponent<MeshRenderer>(buddy, std::vector<MaterialPtr>{mats[static_cast<std::size_t>(i % kMaterials)],
                                                                 mats[static_cast<std::size_t>((i * 7 + 3) % kMaterials)]});
    if (shadows) SceneObject::create("Shadow", &o.transform()).addComponent<BlobShadow>().setSize({1.2f, 1.1f});
  }
}

void frame(benchmark::State& state, int msaa, bool shadows) {
  if (!window()) {
    state.SkipWithError("no GL window (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  RenderSystem::setMsaaSamples(msaa);
  buildScene(shadows);
  World& w = World::current();
  for (int i = 0; i < 3; ++i) w.runFrame(Time::kFixedDelta);  // uploads and program builds
  glFinish();
  for (auto _ : state) {
    w.runFrame(Time::kFixedDelta);
    glFinish();
  }
  const FrameStats s = RenderSystem::lastFrameStats();
  state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["mesh_batches"] = s.meshBatches;
  World::reset();
}

void BM_Empty(benchmark::State& state) { kObjects = 0; frame(state, 1, false); kObjects = 300; }
BENCHMARK(BM_Empty)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Frame300_Msaa4(benchmark::State& state) { frame(state, 4, true); }
void BM_Frame300_NoMsaa(benchmark::State& state) { frame(state, 1, true); }
void BM_Frame300_NoMsaaNoShadows(benchmark::State& state) { frame(state, 1, false); }
BENCHMARK(BM_Frame300_Msaa4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame300_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame300_NoMsaaNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Log::setConsole(false);
  auto opened = Window::open("render_bench", 540, 960);
  if (auto* w = std::get_if<std::unique_ptr<Window>>(&opened)) {
    window() = std::move(*w);
    if (auto err = RenderSystem::attach(*window())) {
      std::fprintf(stderr, "render_bench: %s\n", err->c_str());
      window().reset();
    } else {
      std::printf("GL: %s | %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
  } else {
    std::fprintf(stderr, "render_bench: %s\n", std::get<std::string>(opened).c_str());
  }
  if (auto m = ModelRecipe::load("Models/Demo/Buddy")) {
    std::printf("Buddy: %zu triangles", m->triangleCount());
    for (auto& l : m->lods()) std::printf(", %zu below %.0f px", l.mesh->triangleCount(), l.belowPixels);
    std::printf("\n");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  World::reset();
  RenderSystem::detach();
  window().reset();
  return 0;
}
