#pragma once
// The ads network as a platform service: the mobile advertising SDK the game's
// ad manager talks to. The game sees only this interface; AdsSim.h implements
// it as an in-process network, so the game plays offline and headless runs are
// reproducible.
//
// Threading: every call here is made on the main thread, and every completion,
// event and reward is delivered on the thread that calls pump(), from inside
// pump(), never earlier and never on a network thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pf {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };
// "banner", "interstitial", "rewarded", "rewardedinterstitial" (as traced).
const char* adFormatName(AdFormat f);

enum class AdPosition { Top, Bottom };

// Banner size in density-independent pixels. A full-width banner stretches
// across the screen and picks its height from the screen's height.
struct AdSize {
  int width = 320;
  int height = 50;
  bool fullWidth = false;
  static AdSize banner() { return {320, 50, false}; }
  static AdSize smartBanner() { return {0, 50, true}; }
};

// A load request. Keywords help the network pick an ad.
struct AdRequest {
  std::vector<std::string> keywords;
  AdRequest& addKeyword(std::string k) {
    keywords.push_back(std::move(k));
    return *this;
  }
};

enum class AdErrorCode {
  Internal = 0,
  InvalidRequest = 1,   // e.g. an empty ad unit identifier
  NetworkError = 2,     // no network reachable
  NoFill = 3,           // the network had no ad for this request
  AlreadyShown = 4,     // a full-screen ad is shown at most once
  AnotherAdShowing = 5  // only one full-screen ad at a time
};

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
  // "No fill (code 3): ..." as written into logs.
  std::string text() const;
};

// What the network said about the ad it served.
struct AdResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string unitId;
  std::vector<std::string> keywords;
  int latencyMillis = 0;
  std::string text() const;
};

// Money earned by one impression.
struct AdValue {
  int64_t valueMicros = 0;  // millionths of one currency unit
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// Handlers every ad shares. Assign them right after getting the ad; they run
// only from AdsNetwork::pump(), and never after the ad was destroyed.
struct AdEventHandlers {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;  // full-screen content opened
  std::function<void()> onClosed;  // full-screen content closed
};

class BannerView : public AdEventHandlers {
 public:
  virtual ~BannerView() = default;
  // A loaded banner is visible unless hidden; its impression (with the paid
  // event) is recorded once per loaded ad, when it is first visible.
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setPosition(AdPosition p) = 0;
  // Removes it from the screen; nothing pending is delivered any more.
  virtual void destroy() = 0;
  virtual const std::string& unitId() const = 0;
  virtual AdResponseInfo responseInfo() const = 0;  // of the last filled load

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
};

// Interstitial, rewarded and rewarded-interstitial ads: loaded ads that cover
// the screen when shown, once.
class FullScreenAd : public AdEventHandlers {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  // True while the ad can still be shown: not shown yet, not destroyed.
  virtual bool canShow() const = 0;
  virtual void destroy() = 0;
  virtual AdResponseInfo responseInfo() const = 0;

  std::function<void(const AdError&)> onOpenFailed;  // full-screen content failed to open
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

// The reward callback runs only when the viewer has watched to the end.
class RewardedAd : public FullScreenAd {
 public:
  virtual void show(std::function<void(const AdReward&)> onEarned) = 0;
  virtual AdReward reward() const = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void show(std::function<void(const AdReward&)> onEarned) = 0;
  virtual AdReward reward() const = 0;
};

// The load completion gets an ad or an error, never both: `error` is null
// when `ad` is set.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

struct AdsInitStatus {
  bool ready = false;
  std::string description;
};

enum class AdOverlayKind { None, Interstitial, Rewarded, RewardedInterstitial, Landing };
const char* adOverlayKindName(AdOverlayKind k);

// What a renderer draws while a full-screen ad (or the page a banner click
// opened, kind Landing) covers the game.
struct AdOverlay {
  AdOverlayKind kind = AdOverlayKind::None;
  std::string unitId;
  double duration = 0;   // seconds of countdown in all
  double timeLeft = 0;   // seconds until the countdown ends
  bool canClose = false;
  bool rewardEarned = false;
};

struct BannerState {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
};

class AdsNetwork {
 public:
  virtual ~AdsNetwork() = default;

  virtual void initialize(std::function<void(const AdsInitStatus&)> done) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<InterstitialAd> done) = 0;
  virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                            AdLoadCallback<RewardedAd> done) = 0;
  virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        AdLoadCallback<RewardedInterstitialAd> done) = 0;

  // Delivers what is due (completions, events, rewards) on the calling
  // thread. Call once per frame from the main thread.
  virtual void pump() = 0;

  // True while a full-screen ad covers the game; taps must not reach it.
  virtual bool overlayShowing() const = 0;
  virtual AdOverlay overlay() const = 0;
  // The overlay's close button. Returns false when there is nothing to close
  // or it cannot be closed yet.
  virtual bool closeOverlay() = 0;
  // A tap on the overlay's ad itself.
  virtual bool clickOverlay() = 0;
  // A tap on the visible banner at that edge; opens its landing page as an
  // overlay. Returns false when no banner shows there.
  virtual bool clickBanner(AdPosition where) = 0;
  // Loaded, visible banners, for the renderer.
  virtual std::vector<BannerState> banners() const = 0;
};

// --- settings of the simulated network -----------------------------------------

struct AdsConfig {
  double latency = 0.5;  // seconds from a load to its completion
  double fill = 1.0;     // share of loads that get an ad, 0 to 1
  // Per-format fills; unset ones use `fill`.
  std::optional<double> bannerFill, interstitialFill, rewardedFill, rewardedInterstitialFill;
  // How the simulated viewer of a headless run treats rewarded videos:
  // watches to the end, or closes them as soon as it may (no reward).
  enum class Watch { Full, Close } watch = Watch::Full;
  uint64_t seed = 0;

  // Full-screen countdowns, in seconds of the network's clock.
  double interstitialSeconds = 5, interstitialSkipAfter = 2;
  double rewardedSeconds = 15, rewardedCloseAfter = 2;
  // Real seconds the network thread spends on each load (tests use it to
  // make the network slower than the clock).
  double workerDelay = 0;

  double fillFor(AdFormat f) const;
};

// Text form: "fill=F,latency=S,watch=full|close,banner.fill=F,interstitial.fill=F,
// rewarded.fill=F,rewardedinterstitial.fill=F,seed=N". Keys may come in any
// order, each once; an empty text changes nothing. On failure `out` is left
// as it was and `error` (if given) says what was wrong.
bool parseAdsConfig(const std::string& text, AdsConfig& out, std::string* error);
// The same keys as a JSON object (the settings file): numbers for fills,
// latency and seed, "full" or "close" for watch.
bool parseAdsConfigJson(const nlohmann::json& object, AdsConfig& out, std::string* error);

}  // namespace pf
