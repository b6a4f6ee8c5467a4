#pragma once
// Haptics on the desktop: the first connected game controller rumbles a
// distinct pattern for each kind. Without a controller nothing happens.
//
// A pattern of several pulses is queued and played out by pump(), which the
// window loop calls once a frame.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Services.h"

struct _SDL_GameController;

namespace pf {

class RumbleHaptics : public HapticService {
 public:
  // One burst of the two rumble motors (the low-frequency one is the heavy
  // one), `atMs` after the pattern starts.
  struct Pulse {
    uint32_t atMs;
    uint16_t low, high;
    uint32_t ms;
  };
  // success: two short strong pulses; failure: one long low pulse; soft: a
  // very short weak tick; selection: a short light tick.
  static const std::vector<Pulse>& pattern(HapticKind k);

  RumbleHaptics();
  ~RumbleHaptics() override;
  RumbleHaptics(const RumbleHaptics&) = delete;
  RumbleHaptics& operator=(const RumbleHaptics&) = delete;

  // Starts the pulses that are due.
  void pump() override;
  void pump(uint64_t nowMs);
  // Pulses still waiting to start.
  std::size_t pending() const { return queue_.size(); }

 protected:
  // A new pattern replaces what is left of the previous one.
  void play(HapticKind k) override;
  virtual uint64_t nowMs() const;
  // Finds (or keeps) the first connected game controller.
  virtual bool connect();
  // Returns false when the controller is gone.
  virtual bool rumble(uint16_t low, uint16_t high, uint32_t ms);

 private:
  struct Due {
    uint64_t at;
    Pulse pulse;
  };
  std::deque<Due> queue_;
  _SDL_GameController* pad_ = nullptr;
  bool sdlInit_ = false;
};

}  // namespace pf
