/*
 * Throws out bursts of particles and flies them on game time. play() rolls start values for new
 * particles and appends them, so a second burst can overlap the first in the same list. Update()
 * then ages, moves and removes them, reading gravity and drag live from the settings, while size,
 * spin and lifetime stay as rolled. colorOf() and sizeOf() store nothing and work from age over
 * lifetime. Enabling joins the world's particle list; disabling leaves it and drops what is still
 * flying.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The final OR makes the seed odd, hence never zero: the xorshift in random01() would stay at zero
// for good.
std::uint32_t nextSeed() {
  static std::uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  return counter | 1u;
}
Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleSettings ParticleSettings::preset(ParticlePreset p) {
  ParticleSettings s;
  if (p == ParticlePreset::Sparkle) {
    // Warm gold stars, blended rather than added so they still show on white snow.
    s.count = 20;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 2.5f;
    s.speedMax = 6.0f;
    s.sizeMin = 1.0f;
    s.sizeMax = 1.8f;
    s.sizeAtEnd = 0.15f;
    s.coneAngle = 75.0f;
    s.gravity = {0, -2.5f, 0};
    s.drag = 2.2f;
    s.startColor = {1.0f, 0.80f, 0.25f, 1};
    s.endColor = {1.0f, 0.95f, 0.70f, 0};
    s.shape = ParticleShape::Star;
    s.additive = false;
  } else {
    s.count = 30;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 4.0f;
    s.speedMax = 8.0f;
    s.sizeMin = 0.5f;
    s.sizeMax = 0.9f;
    s.sizeAtEnd = 0.5f;
    s.coneAngle = 35.0f;
    s.startRadius = 0.5f;
    s.gravity = {0, -16.0f, 0};
    s.drag = 0.4f;
    s.spin = 0;
    s.startColor = {0.80f, 0.92f, 1.0f, 0.95f};
    s.endColor = {0.50f, 0.74f, 0.98f, 0};
    s.shape = ParticleShape::SoftDot;
    s.additive = false;
  }
  return s;
}

ParticleBurst::ParticleBurst(ParticlePreset preset) : settings_(ParticleSettings::preset(preset)), rng_(nextSeed()) {}

float ParticleBurst::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 to just below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::play() {
  const Vec3 centre = transform().position();
  const auto& s = settings_;
  const float cone = glm::radians(std::clamp(s.coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < std::max(0, s.count); ++i) {
    // A direction within the cone around up, spread evenly over its solid angle.
    float cosT = 1.0f - random01() * (1.0f - std::cos(cone));
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = random01() * 6.2831853f;
    Vec3 dir{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
    Particle p;
    // The offset is at most startRadius times sinT: a splash's 35 degree cone and radius 0.5 give
    // about 0.29.
    p.position = centre + Vec3(dir.x, 0, dir.z) * (s.startRadius * random01());
    p.velocity = dir * (s.speedMin + (s.speedMax - s.speedMin) * random01());
    // The floor keeps the divisions by lifetime in colorOf() and sizeOf() away from zero.
    p.lifetime = std::max(0.05f, s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * random01());
    p.size = s.sizeMin + (s.sizeMax - s.sizeMin) * random01();
    p.rotation = random01() * 360.0f;
    p.spin = (random01() * 2.0f - 1.0f) * s.spin;
    particles_.push_back(p);
  }
}

Color ParticleBurst::colorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Squaring holds the start colour longer: at half life only a quarter of the change is done.
  Color c = lerp(settings_.startColor, settings_.endColor, t * t);
  // A quick fade-in keeps particles from popping into view.
  c.a *= std::min(1.0f, p.age / 0.06f + 0.2f);
  return c;
}

float ParticleBurst::sizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (settings_.sizeAtEnd - 1.0f) * t);
}

void ParticleBurst::Update() {
  const float dt = object().world().time().deltaTime;
  if (particles_.empty() || dt <= 0) return;
  // Clamped so that a long frame stops a particle instead of reversing it: drag 2.2 with dt 0.5
  // would give -0.1.
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

void ParticleBurst::OnEnable() {
  entry_.join(RenderWorld::of(object().world()).particles, this);
  if (playOnEnable_) play();
}

void ParticleBurst::OnDisable() {
  entry_.leave();
  particles_.clear();
}

}  // namespace engine
