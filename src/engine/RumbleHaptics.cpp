/*
 * Turns a haptic kind into timed bursts on a game controller. play() stamps each pulse of the
 * pattern with an absolute start time, queues it and pumps once, so a pulse at offset 0 starts
 * within that call; later ones wait for a following pump(). If the pad is gone when a pulse falls
 * due, the rest of the pattern is discarded.
 */
#include "engine/RumbleHaptics.h"

#include <SDL.h>

namespace pf {

const std::vector<RumbleHaptics::Pulse>& RumbleHaptics::pattern(HapticKind k) {
  // The first pulse ends at 90 ms and the second starts at 170, leaving a gap of 80 ms. Offsets
  // must ascend, because pump() looks only at the front of the queue.
  static const std::vector<Pulse> success{{0, 0xFFFF, 0xFFFF, 90}, {170, 0xFFFF, 0xFFFF, 90}};
  static const std::vector<Pulse> failure{{0, 0xC000, 0x0000, 450}};
  static const std::vector<Pulse> soft{{0, 0x1800, 0x2800, 25}};
  static const std::vector<Pulse> selection{{0, 0x0000, 0x6000, 40}};
  switch (k) {
    case HapticKind::Success: return success;
    case HapticKind::Failure: return failure;
    case HapticKind::Soft: return soft;
    case HapticKind::Selection: return selection;
  }
  return soft;
}

RumbleHaptics::RumbleHaptics() { sdlInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

RumbleHaptics::~RumbleHaptics() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

uint64_t RumbleHaptics::nowMs() const { return SDL_GetTicks64(); }

bool RumbleHaptics::connect() {
  if (!sdlInit_) return false;
  if (pad_ && SDL_GameControllerGetAttached(pad_)) return true;
  // A pad that was unplugged is closed and nulled first, since the scan below runs only while pad_
  // is null.
  if (pad_) {
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  return pad_ != nullptr;
}

bool RumbleHaptics::rumble(uint16_t low, uint16_t high, uint32_t ms) {
  if (!pad_ || !SDL_GameControllerGetAttached(pad_)) return false;
  // A controller without motors answers -1; it is still there, it just
  // cannot be felt.
  SDL_GameControllerRumble(pad_, low, high, ms);
  return true;
}

void RumbleHaptics::play(HapticKind k) {
  queue_.clear();
  if (!connect()) return;
  uint64_t now = nowMs();
  for (const Pulse& p : pattern(k)) queue_.push_back({now + p.atMs, p});
  pump(now);
}

void RumbleHaptics::pump() {
  if (!queue_.empty()) pump(nowMs());
}

void RumbleHaptics::pump(uint64_t now) {
  while (!queue_.empty() && queue_.front().at <= now) {
    Pulse p = queue_.front().pulse;
    queue_.pop_front();
    if (!rumble(p.low, p.high, p.ms)) queue_.clear();
  }
}

}  // namespace pf
