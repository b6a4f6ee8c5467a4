#pragma once
// The game's one ad manager. Lives on the home screen, survives scene loads.
// (Until the ads network is wired in, nothing is ever ready to show.)
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Admob : public Component {
 public:
  static Admob* Instance() { return instance_.get(); }

  void RequestBanner();
  void RequestInterstitial();
  void LoadRewardVideo();
  void ShowInterstitial();
  void ShowVideoReward();

  void onCreate() override;
  static void describe(Describe<Admob>& d) {}

 private:
  static inline Ref<Admob> instance_;
};

}  // namespace pf
