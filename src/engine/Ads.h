#pragma once
// The ads network as a platform service. The game's ad manager talks only to
// this interface; the in-process simulation implements it.
#include <string>

namespace pf {

class AdsNetwork {
 public:
  virtual ~AdsNetwork() = default;
  // Delivers queued completions and events on the calling (main) thread.
  virtual void pump() {}
  // True while a full-screen ad covers the game.
  virtual bool overlayShowing() const { return false; }
};

}  // namespace pf
