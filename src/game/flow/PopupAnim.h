#pragma once
// A popup that arrives instead of appearing: its panel swells from a smaller
// size past its own and settles, while the popup's own image (the dimming
// behind the panel) fades in. Out() plays it backwards before the game moves
// on. It sits on the popup, the object the game shows and hides.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class PopupAnim : public Component {
 public:
  float from = 0.6f;       // the panel's first size, as a fraction of its own
  float duration = 0.36f;  // seconds to settle
  ObjRef panel;            // what swells; the popup itself when unset

  // Shrinks the panel away and fades the dimming out.
  void Out();
  // How far in the popup is: 0 gone, 1 settled (for tests and the look).
  float progress() const;

  void onCreate() override;
  void onEnable() override;
  void update() override;
  static void describe(Describe<PopupAnim>& d);

 private:
  Vec2 rest_{1, 1};
  float dimAlpha_ = 1;
  GameObject* target() const { return panel ? panel.get() : gameObject(); }
  double begun_ = 0;
  bool out_ = false, running_ = false, restKnown_ = false;
  void apply(float t);
};

}  // namespace pf
