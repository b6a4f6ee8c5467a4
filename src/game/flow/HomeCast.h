#pragma once
// The characters of one family on the home screen. The home scene is shared
// by both packs and carries each family's cast; a cast shows only when the
// pack being played is its own.
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class HomeCast : public Component {
 public:
  std::string pack;        // the content pack whose family this is

  void onCreate() override;
  static void describe(Describe<HomeCast>& d);
};

}  // namespace pf
