/*
 * Shows a rewarded interstitial and leaves the payout and the music switch to Admob's static
 * helpers, which need no Admob instance.
 */
#include "game/ads/RVInter.h"

#include "game/GameSettings.h"
#include "game/ads/Admob.h"

namespace pf {

void RVInter::onCreate() {
  Admob::RestoreMusic();
  const GameSettings& s = GameSettings::get();
  adUnitId = s.isTest ? s.testRewardedInterstitialId : s.rewardedInterstitialId;
}

void RVInter::ShowRewardedInterstitialAd() {
  // With no ad held, the music is not parked either.
  if (!rewardedInterstitialAd) return;
  // The callback may come after this component is gone, so it checks a Ref first.
  Ref<RVInter> self(this);
  rewardedInterstitialAd->show([self](const AdReward& r) {
    if (RVInter* me = self.get()) me->userEarnedRewardCallback(r);
  });
  Admob::ParkMusic();
}

// Unlike the ad manager's video, nothing is loaded afterwards.
void RVInter::userEarnedRewardCallback(const AdReward&) { Admob::PayReward(); }

void RVInter::describe(Describe<RVInter>& d) {
  d.method("ShowRewardedInterstitialAd", &RVInter::ShowRewardedInterstitialAd);
}

PF_COMPONENT(RVInter);

}  // namespace pf
