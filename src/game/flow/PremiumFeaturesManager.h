#pragma once
// Writes the first-run level number and carries the background music
// across scene loads (its first child holds the music's AudioSource).
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class PremiumFeaturesManager : public Component {
 public:
  static PremiumFeaturesManager* Instance() { return instance_.get(); }
  static void setInstance(PremiumFeaturesManager* p) { instance_ = Ref<PremiumFeaturesManager>(p); }

  void onCreate() override;
  static void describe(Describe<PremiumFeaturesManager>& d) {}

 private:
  static inline Ref<PremiumFeaturesManager> instance_;
};

}  // namespace pf
