#pragma once
// Writes the first-run level number and carries the background music across
// scene loads: the object survives them, and its first child holds the
// music's AudioSource.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class AudioSource;

class PremiumFeaturesManager : public Component {
 public:
  static PremiumFeaturesManager* Instance() { return instance_.get(); }
  static void setInstance(PremiumFeaturesManager* p) { instance_ = Ref<PremiumFeaturesManager>(p); }
  // The music source on the surviving instance's first child, if any.
  static AudioSource* musicSource();

  void onCreate() override;
  static void describe(Describe<PremiumFeaturesManager>& d) {}

 private:
  static inline Ref<PremiumFeaturesManager> instance_;
};

}  // namespace pf
