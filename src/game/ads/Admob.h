#pragma once
// The game's one ad manager: a banner at the bottom of the screen, an
// interstitial between levels and on the way home, and a rewarded video that
// skips a level or multiplies the coin payout. It lives on the home screen,
// survives scene loads, keeps one ad of each format ready and hands earned
// rewards to the scene's GameManager. While a video shows, the stored music
// switch is parked in "admusic".
#include <memory>
#include <string>

#include "engine/Ads.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Admob : public Component {
 public:
  static Admob* Instance() { return instance_.get(); }

  std::string bannerId;
  std::string intersistialId;
  std::string rewardId;
  bool isTest = false;

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<RewardedAd> rewardedAd;

  void LoadAllAds();
  void RequestBanner();
  void DestroyBanner();
  void ChangeBannerPos(AdPosition adPosition);
  void HideShowBanner(bool hide);
  void RequestInterstitial();
  void ShowInterstitial();
  void LoadRewardVideo();
  void ShowVideoReward();
  bool IsVideoAvailable() const;
  void userEarnedRewardCallback(const AdReward& reward);

  void onCreate() override;
  void onStart() override;
  static void describe(Describe<Admob>& d);

  // Puts "Music" back from "admusic" after a video. Shared with RVInter.
  static void RestoreMusic();
  // Parks "Music" in "admusic" while a video plays. Shared with RVInter.
  static void ParkMusic();
  // The reward hand-off to the scene's GameManager. Shared with RVInter.
  static void PayReward();

 private:
  static inline Ref<Admob> instance_;
  // The video now on screen. The reward replaces it with a fresh load at
  // once, but it stays on screen until it is closed: dropping it earlier
  // would pull the picture away and swallow its closed event.
  std::shared_ptr<RewardedAd> onScreen_;

  void subscribeBanner(BannerView& b);
  void subscribeInterstitial(InterstitialAd& ad);
  void subscribeRewarded(RewardedAd& ad);
};

}  // namespace pf
