#pragma once
// A short word to the player, over everything on screen, when progress
// cannot be kept: the store could not be opened or written, or a damaged one
// was started afresh. It shows each notice of the stored preferences once,
// for a few seconds, on whichever screen is up, and lets taps through.
#include <map>

#include "engine/Object.h"

namespace pf {

class Engine;
class Prefs;
class Text;

class SaveNotice : public Component {
 public:
  static constexpr double kShowSeconds = 4.0;
  // Makes the notice's object, which survives scene loads (the window
  // calls it once, after the first scene).
  static SaveNotice* install(Engine& e);

  void update() override;
  bool showing() const;

 private:
  GameObject* toast_ = nullptr;
  Text* text_ = nullptr;
  // Each family's store has notices of its own; each is shown once.
  std::map<const Prefs*, int> shownSerial_;
  double hideAt_ = 0;
};

}  // namespace pf
