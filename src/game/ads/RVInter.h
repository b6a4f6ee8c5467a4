#pragma once
// Holder for a rewarded interstitial: a full-screen ad paying the same rewards
// as the rewarded video, through the ad manager's hand-off and music parking.
// Nothing in the game loads one yet, so for now its only work is putting the
// music switch back when it is created.
#include <memory>
#include <string>

#include "engine/Ads.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class RVInter : public Component {
 public:
  std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
  std::string adUnitId;

  void ShowRewardedInterstitialAd();
  void userEarnedRewardCallback(const AdReward& reward);

  void onCreate() override;
  static void describe(Describe<RVInter>& d);
};

}  // namespace pf
