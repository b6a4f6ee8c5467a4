/*
 * Loads, shows and replaces the banner, interstitial and rewarded video for one component kept
 * across scene loads. onCreate claims the single instance and copies the settings, onStart
 * schedules the first loads, and the network's events come back through guarded(), which drops
 * them once the manager is gone. A closed interstitial starts the next load, while a rewarded
 * video is replaced as soon as its reward is paid. The "Music" and "admusic" prefs carry the
 * player's music switch across a video.
 */
#include "game/ads/Admob.h"

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/GameSettings.h"
#include "game/flow/GameManager.h"

namespace pf {

namespace {

// The amount is printed in micros as it comes, not divided down: 2500 in USD reads "Banner view
// paid 2500 USD."
std::string paidText(const char* what, const AdValue& v) {
  return std::string(what) + " paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".";
}

// Handlers outlive nothing: the ads network may still hold an ad (and its
// handlers) after the manager is gone, so each handler checks it first.
template <class Fn>
auto guarded(Ref<Admob> self, Fn fn) {
  // The live manager is passed first and the event's own arguments after it, so each handler takes
  // an Admob& even when it has no use for it.
  return [self, fn](auto&&... args) {
    if (Admob* a = self.get()) fn(*a, args...);
  };
}

const char* kNoNetwork = "No ads network on this device.";

}  // namespace

// --- shared by the ad manager and the rewarded interstitial --------------------

void Admob::RestoreMusic() {
  Prefs& p = engine().prefs();
  // Zero means nothing is parked, so an extra call leaves the player's switch alone.
  if (p.getInt("admusic") == 0) return;
  p.setInt("Music", p.getInt("admusic"));
  // Parked once, restored once: a player who switches the music off later
  // must not find it on again at the next launch.
  p.setInt("admusic", 0);
}

void Admob::ParkMusic() {
  // Only the stored switch changes; the music of the level keeps playing
  // (its volume is applied on the home screen).
  Prefs& p = engine().prefs();
  // Also keeps a second call from losing the parked value. The first call turns Music 1 into
  // admusic 1 and Music 0; the second finds Music 0 and returns before it could overwrite admusic
  // with 0.
  if (p.getInt("Music") == 0) return;
  p.setInt("admusic", p.getInt("Music"));
  p.setInt("Music", 0);
}

// The music comes back first, so the payout methods already see the player's own switch. The two
// flags are tested separately, so one call can pay both rewards. Without a GameManager in the
// scene neither is paid.
void Admob::PayReward() {
  RestoreMusic();
  GameManager* gm = GameManager::scene();
  if (GameManager::isGetRVCoin && gm) gm->AfterCoinRW();
  // Looked up again: the coin payout may have changed the scene's objects.
  gm = GameManager::scene();
  if (GameManager::isskipvideo && gm) gm->AfterSkipVideo();
}

// --- life -------------------------------------------------------------------------

void Admob::onCreate() {
  // The first copy claims the instance and survives scene loads. A later copy finds it taken and
  // removes itself.
  if (!instance_) {
    instance_ = Ref<Admob>(this);
    engine().keepAcrossLoads(gameObject());
  } else {
    // The rest of this method still runs on the copy being destroyed.
    engine().destroy(gameObject());
  }
  // Also for a copy that is going away: a video may have parked the music
  // before the player came back home.
  RestoreMusic();

  // Copied once, at creation: settings loaded later do not change these four. The test unit ids
  // and the keyword are read from GameSettings at each request instead.
  const GameSettings& s = GameSettings::get();
  bannerId = s.bannerId;
  intersistialId = s.intersistialId;
  rewardId = s.rewardId;
  isTest = s.isTest;
}

void Admob::onStart() {
  // A spare copy that still gets this far must not start a second set of loads.
  if (instance_.get() != this) return;
  LoadAllAds();
}

void Admob::LoadAllAds() {
  // Without a network the requests below are still scheduled; each logs an error and gives up.
  if (AdsNetwork* sdk = engine().ads()) sdk->initialize(nullptr);
  after(0, &Admob::RequestBanner);
  // With these delays the rewarded video (0.2) is requested before the interstitial (1), although
  // it stands last.
  after(1, &Admob::RequestInterstitial);
  after(0.2, &Admob::LoadRewardVideo);
}

// --- banner -----------------------------------------------------------------------

void Admob::RequestBanner() {
  // On a retry the banner that failed is still held here and has to go before a new one is
  // created.
  if (bannerView) DestroyBanner();
  AdsNetwork* sdk = engine().ads();
  if (!sdk) {
    Log::error(std::string("Banner view failed to load an ad with error : ") + kNoNetwork);
    return;
  }
  const std::string& unit = isTest ? GameSettings::get().testBannerId : bannerId;
  bannerView = sdk->createBanner(unit, AdSize::smartBanner(), AdPosition::Bottom);
  // The handlers go on before load(), so even a result reported at once reaches them.
  subscribeBanner(*bannerView);
  bannerView->load(AdRequest());
}

void Admob::DestroyBanner() {
  if (!bannerView) return;
  bannerView->destroy();
  bannerView.reset();
}

void Admob::subscribeBanner(BannerView& b) {
  Ref<Admob> self(this);
  // A plain pointer, because the handler is stored in the banner itself: a shared_ptr there would
  // make the banner keep itself alive.
  BannerView* raw = &b;
  b.onLoaded = guarded(self, [raw](Admob&) {
    Log::info("Banner view loaded an ad with response : " + raw->responseInfo().text());
  });
  b.onLoadFailed = guarded(self, [](Admob& a, const AdError& e) {
    Log::error("Banner view failed to load an ad with error : " + e.text());
    // RequestBanner destroys the banner that is reporting this failure, so it is scheduled instead
    // of called from inside the handler. Each failed load leads to another attempt this way.
    a.after(0.5, &Admob::RequestBanner);
  });
  b.onPaid = guarded(self, [](Admob&, const AdValue& v) { Log::info(paidText("Banner view", v)); });
  b.onImpression = guarded(self, [](Admob&) { Log::info("Banner view recorded an impression."); });
  b.onClicked = guarded(self, [](Admob&) { Log::info("Banner view was clicked."); });
  b.onOpened = guarded(self, [](Admob&) { Log::info("Banner view full screen content opened."); });
  b.onClosed = guarded(self, [](Admob&) { Log::info("Banner view full screen content closed."); });
}

// Also brings back a banner that HideShowBanner had hidden.
void Admob::ChangeBannerPos(AdPosition adPosition) {
  if (!bannerView) return;
  bannerView->setPosition(adPosition);
  bannerView->show();
}

void Admob::HideShowBanner(bool hide) {
  if (!bannerView) return;
  if (hide) bannerView->hide();
  else bannerView->show();
}

// --- interstitial -----------------------------------------------------------------

void Admob::RequestInterstitial() {
  // The old ad goes before the new one arrives, so until the load answers ShowInterstitial finds
  // nothing ready.
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd.reset();
  }
  Log::info("Loading the interstitial ad.");
  AdsNetwork* sdk = engine().ads();
  if (!sdk) {
    Log::error(std::string("interstitial ad failed to load an ad with error : ") + kNoNetwork);
    return;
  }
  AdRequest request;
  request.addKeyword(GameSettings::get().keyword);
  const std::string& unit = isTest ? GameSettings::get().testInterstitialId : intersistialId;
  // A failed load is not retried here: the next ShowInterstitial asks again.
  sdk->loadInterstitial(unit, request,
                        guarded(Ref<Admob>(this), [](Admob& a, std::shared_ptr<InterstitialAd> ad,
                                                     const AdError* error) {
                          // Either sign of failure is enough. interstitialAd was emptied by the
                          // request, so it simply stays empty.
                          if (!ad || error) {
                            Log::error("interstitial ad failed to load an ad with error : " +
                                       (error ? error->text() : std::string("no ad")));
                            return;
                          }
                          Log::info("Interstitial ad loaded with response : " + ad->responseInfo().text());
                          a.interstitialAd = ad;
                          a.subscribeInterstitial(*ad);
                        }));
}

void Admob::subscribeInterstitial(InterstitialAd& ad) {
  Ref<Admob> self(this);
  ad.onPaid = guarded(self, [](Admob&, const AdValue& v) { Log::info(paidText("Interstitial ad", v)); });
  ad.onImpression = guarded(self, [](Admob&) { Log::info("Interstitial ad recorded an impression."); });
  ad.onClicked = guarded(self, [](Admob&) { Log::info("Interstitial ad was clicked."); });
  ad.onOpened = guarded(self, [](Admob&) { Log::info("Interstitial ad full screen content opened."); });
  ad.onClosed = guarded(self, [](Admob& a) {
    Log::info("Interstitial ad full screen content closed.");
    a.RequestInterstitial();
  });
  ad.onOpenFailed = guarded(self, [](Admob& a, const AdError& e) {
    Log::error("Interstitial ad failed to open full screen content with error : " + e.text());
    a.after(0.5, &Admob::RequestInterstitial);
  });
}

void Admob::ShowInterstitial() {
  if (interstitialAd && interstitialAd->canShow()) {
    Log::info("Showing interstitial ad.");
    interstitialAd->show();
    return;
  }
  Log::error("Interstitial ad is not ready yet.");
  // Only prepares an ad for a later call; nothing is shown for this one.
  after(0.1, &Admob::RequestInterstitial);
}

// --- rewarded video ---------------------------------------------------------------

void Admob::LoadRewardVideo() {
  if (rewardedAd) {
    // A video still on screen only loses this reference. onScreen_ keeps it alive until its closed
    // or failed event.
    if (rewardedAd != onScreen_) rewardedAd->destroy();
    rewardedAd.reset();
  }
  Log::info("Loading the rewarded ad.");
  AdsNetwork* sdk = engine().ads();
  if (!sdk) {
    Log::error(std::string("Rewarded ad failed to load an ad with error : ") + kNoNetwork);
    return;
  }
  const std::string& unit = isTest ? GameSettings::get().testRewardedId : rewardId;
  // A failed load is not retried here: the next ShowVideoReward asks again.
  sdk->loadRewarded(unit, AdRequest(),
                    guarded(Ref<Admob>(this), [](Admob& a, std::shared_ptr<RewardedAd> ad, const AdError* error) {
                      if (!ad || error) {
                        Log::error("Rewarded ad failed to load an ad with error : " +
                                   (error ? error->text() : std::string("no ad")));
                        return;
                      }
                      Log::info("Rewarded ad loaded with response : " + ad->responseInfo().text());
                      a.rewardedAd = ad;
                      a.subscribeRewarded(*ad);
                    }));
}

void Admob::subscribeRewarded(RewardedAd& ad) {
  Ref<Admob> self(this);
  RewardedAd* raw = &ad;
  // The video has left the screen: if the reward already replaced it, it
  // can go now.
  auto gone = [raw](Admob& a) {
    // An event from a video that is no longer the one on screen changes nothing.
    if (a.onScreen_.get() != raw) return;
    // If rewardedAd still points at this video, no reward has replaced it. It is then left for the
    // next LoadRewardVideo to destroy.
    if (a.rewardedAd.get() != raw) a.onScreen_->destroy();
    a.onScreen_.reset();
  };
  ad.onPaid = guarded(self, [](Admob&, const AdValue& v) { Log::info(paidText("Rewarded ad", v)); });
  ad.onImpression = guarded(self, [](Admob&) { Log::info("Rewarded ad recorded an impression."); });
  ad.onClicked = guarded(self, [](Admob&) { Log::info("Rewarded ad was clicked."); });
  ad.onOpened = guarded(self, [](Admob&) { Log::info("Rewarded ad full screen content opened."); });
  ad.onClosed = guarded(self, [gone](Admob& a) {
    Log::info("Rewarded ad full screen content closed.");
    gone(a);
  });
  ad.onOpenFailed = guarded(self, [gone](Admob& a, const AdError& e) {
    Log::error("Rewarded ad failed to open full screen content with error : " + e.text());
    // Must come before LoadRewardVideo below: while onScreen_ still held this video, the reload
    // would skip destroying it.
    gone(a);
    // Neither reward is coming: no later video may pay for this request.
    GameManager::isGetRVCoin = false;
    GameManager::isskipvideo = false;
    // PayReward normally puts the music back, but with no reward coming it has to happen here.
    RestoreMusic();
    a.LoadRewardVideo();
  });
}

void Admob::ShowVideoReward() {
  if (rewardedAd && rewardedAd->canShow()) {
    // Set before show(), because the video's handlers and LoadRewardVideo compare against it.
    onScreen_ = rewardedAd;
    rewardedAd->show(guarded(Ref<Admob>(this), [](Admob& a, const AdReward& r) { a.userEarnedRewardCallback(r); }));
    // The switch comes back with the reward, on a failed opening, or when an Admob or RVInter is
    // next created.
    ParkMusic();
    return;
  }
  // The caller's reward flag stays set; the video may be ready next time.
  Log::error("VIDEO IS NOT READY");
  after(0.5, &Admob::LoadRewardVideo);
}

// False while a replacement is loading, since LoadRewardVideo empties rewardedAd first.
bool Admob::IsVideoAvailable() const { return rewardedAd && rewardedAd->canShow(); }

void Admob::userEarnedRewardCallback(const AdReward&) {
  // Pays before reloading. The video is still on screen then, so LoadRewardVideo drops its
  // reference without destroying it.
  PayReward();
  LoadRewardVideo();
}

// Button bindings are checked against these names at load, so a layout that calls
// "Admob.ShowVideoReward" stops loading if that name changes.
void Admob::describe(Describe<Admob>& d) {
  d.method("RequestBanner", &Admob::RequestBanner)
      .method("DestroyBanner", &Admob::DestroyBanner)
      .method("RequestInterstitial", &Admob::RequestInterstitial)
      .method("ShowInterstitial", &Admob::ShowInterstitial)
      .method("LoadRewardVideo", &Admob::LoadRewardVideo)
      .method("ShowVideoReward", &Admob::ShowVideoReward);
}

PF_COMPONENT(Admob);

}  // namespace pf
