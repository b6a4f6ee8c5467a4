#pragma once
// The characters of one family on the home screen. The home scene is shared
// by both packs and carries each family's cast; a cast shows only when the
// pack being played is its own. Where the home screen carries a choice of
// family, its badges hold each family's portrait and take the ground the
// cast would stand on, so the cast gives way to them.
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class HomeCast : public Component {
 public:
  std::string pack;        // the content pack whose family this is
  std::string givesWayTo;  // the object, when the scene has it, that stands where the cast would

  void onCreate() override;
  void onStart() override;
  static void describe(Describe<HomeCast>& d);
};

}  // namespace pf
