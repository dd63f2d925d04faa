#pragma once
// Bursts of small camera-facing particles: play() throws a burst out from the object's position; the
// particles fly, slow down, fall and fade on game time. Two looks come ready: a golden sparkle and a
// watery splash. The particles' randomness is its own, so bursts never shift the game's random numbers.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class ParticlePreset { Sparkle, Splash };
enum class ParticleShape { SoftDot, Star };

struct ParticleSettings {
  int count = 20;
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 2.0f, speedMax = 5.0f;
  float sizeMin = 0.3f, sizeMax = 0.6f;
  float sizeAtEnd = 0.0f;     // size multiplier at the end of life
  float coneAngle = 60.0f;    // directions within this angle (degrees) of straight up; 180 = all round
  float startRadius = 0.1f;   // particles start within this distance of the centre
  Vec3 gravity{0, -3, 0};
  float drag = 1.5f;          // share of the speed lost per second
  float spin = 180.0f;        // degrees per second at most, either way
  Color startColor{1, 0.92f, 0.55f, 1};
  Color endColor{1, 1, 1, 0};
  ParticleShape shape = ParticleShape::Star;
  bool additive = true;

  static ParticleSettings preset(ParticlePreset p);
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
};

class ParticleBurst : public Component {
 public:
  explicit ParticleBurst(ParticlePreset preset = ParticlePreset::Sparkle);

  const ParticleSettings& settings() const { return settings_; }
  void setSettings(const ParticleSettings& s) { settings_ = s; }
  // Plays a burst whenever the object is shown.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  void play();
  void clear() { particles_.clear(); }
  bool alive() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of one particle now.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float random01();
  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool playOnEnable_ = false;
  std::uint32_t rng_;
  RenderListEntry<ParticleBurst> entry_;
};

}  // namespace engine
