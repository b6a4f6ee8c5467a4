#include "game/ads/Admob.h"

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

void Admob::onCreate() {
  if (instance_) {
    engine().destroy(gameObject());
    return;
  }
  instance_ = Ref<Admob>(this);
  engine().keepAcrossLoads(gameObject());
}

void Admob::RequestBanner() {}

void Admob::RequestInterstitial() {
  Log::info("Loading the interstitial ad.");
  Log::error("interstitial ad failed to load an ad with error : no ad network");
}

void Admob::LoadRewardVideo() {
  Log::info("Loading the rewarded ad.");
  Log::error("Rewarded ad failed to load an ad with error : no ad network");
}

void Admob::ShowInterstitial() {
  Log::error("Interstitial ad is not ready yet.");
  after(0.1, &Admob::RequestInterstitial);
}

void Admob::ShowVideoReward() {
  Log::error("VIDEO IS NOT READY");
  after(0.5, &Admob::LoadRewardVideo);
}

PF_COMPONENT(Admob);

}  // namespace pf
