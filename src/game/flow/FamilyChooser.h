#pragma once
// The family choice on the home screen: a badge for the hero pair and one for
// the sheep, the family being played lit and ticked, the other washed out.
// Tapping the other badge moves the game to that family's own home screen,
// with its own progress, coins and switches; the choice is remembered for the
// next launch. Where only one family can be played (a single store named on
// the command line, content with one family) the choice is not offered.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class FamilyChooser : public Component {
 public:
  // The badges: buttons whose own image shows lit or plain, each with a
  // "Veil" child over the portrait and a "Tick" child in its corner.
  ObjRef heroes;
  ObjRef sheep;
  SpriteName lit;
  SpriteName plain;

  void PickHeroes();
  void PickSheep();

  void onStart() override;
  static void describe(Describe<FamilyChooser>& d);

 private:
  void pick(const char* pack);
  void showBadge(const ObjRef& badge, bool chosen);
};

}  // namespace pf
