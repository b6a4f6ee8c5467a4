#pragma once
// A falling bomb. It goes off on the first character its level lets it
// kill; the level script shows and sounds the blast where it struck.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class CommanBomb : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<CommanBomb>& d) {}
};

}  // namespace pf
