#pragma once
// Simple particle effects described by data: embers over lava, smoke, the
// confetti of a cleared level.
//
// Units are those of the emitter's space: world units in the world, canvas
// units under a canvas; speeds and sizes scale with the emitter's own scale.
// Each emitter draws from its own random stream, never from the game's, so
// effects can never change what happens in a run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
    float rot = 0, spin = 0;
    float sizeScale = 1;
  };

  // --- emission
  bool emitting = true;     // as loaded: plays when the scene starts
  bool replayOnShow = true; // starts over (with its burst) when its object is shown again
  float rate = 10;          // particles a second while emitting
  int burst = 0;            // particles at once when it starts playing
  float duration = 0;       // seconds of emission after play(); 0: until stop()
  int maxParticles = 300;
  Vec2 area{0, 0};          // particles start anywhere in this box around the emitter
  bool worldSpace = true;   // particles stay where they were emitted when the emitter moves

  // --- each particle
  float lifetime = 1;       // seconds
  float lifetimeJitter = 0; // fraction by which a lifetime may be shorter (0..1)
  float speedMin = 1, speedMax = 1;
  float direction = 90;     // degrees, 90 is up
  float spread = 360;       // degrees, the full width of the cone
  float gravity = 0;        // downward acceleration; negative rises
  float drag = 0;           // fraction of speed lost per second
  float startSize = 0.1f, endSize = 0.1f;  // diameters
  float sizeJitter = 0;     // fraction by which a particle may be smaller (0..1)
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  // "circle", "star", "square", "heart", "spark" (a streak along its
  // flight), "ring" (a circle's line, a blast's shock wave) or "glow" (bright
  // at the heart, fading to its rim)
  std::string shape = "circle";
  float spinMax = 0;        // degrees a second, either way
  bool additive = false;    // glows: colours add up where particles overlap
  int seed = 0;             // 0: a stream of its own, different for each emitter

  void play();
  void stop();
  // `n` particles at once around a world point, whether or not it plays: one
  // emitter serves every splash or puff of its kind in a scene.
  void emitAt(Vec2 worldPos, int n);
  void clear() { particles_.clear(); }
  bool isPlaying() const { return emitting; }
  bool alive() const { return emitting || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the effect by `dt` seconds (the every-frame hook does this).
  void simulate(float dt);

  void onStart() override;
  void update() override;
  void onEnable() override;
  void onActiveChanged(bool on) override;
  static void describe(Describe<ParticleEmitter>& d);

 private:
  std::vector<Particle> particles_;
  float elapsed_ = 0, pending_ = 0;
  uint64_t rng_ = 0;
  bool seeded_ = false;
  bool started_ = false, autoPlay_ = false;

  float random01();
  float randomRange(float lo, float hi) { return lo + (hi - lo) * random01(); }
  void emit(int n);
  void emitFrom(const Affine& m, Vec2 localOrigin, int n);
};

}  // namespace pf
