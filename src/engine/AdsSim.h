#pragma once
// The in-process ads network: behaves like a real one without reaching any.
//
// Loads are answered by a network thread after `latency` seconds of the clock
// the engine passes in (the run's frames headless, real time in the window;
// both run on while the game is paused). Whether a load fills, and what the
// served ad is worth, comes from a random stream of
// the network's own, derived from the configured seed and the load's number,
// so the same seed and the same calls give the same answers whatever the
// threads do. A load is delivered once the clock has passed its due time and
// the network thread has answered it; pump() waits for an answer that is due
// but not in yet, and delivers in order of due time, then of request.
//
// A page in a browser has no threads: there the network answers a load
// when pump() delivers it, from the same per-load stream, so the answers and
// their order are the same as with the thread.
//
// Full-screen ads show as an overlay with a countdown. With the simulated
// viewer (headless), interstitials are closed when their countdown ends and
// rewarded videos are watched to the end or closed early, as `watch` says;
// with a player (the window), the close button is closeOverlay().
#include <functional>
#include <memory>

#include "engine/Ads.h"

namespace pf {

class AdsSim : public AdsNetwork {
 public:
  enum class Viewer { Simulated, Player };
  // Who answers loads: a network thread, or pump() itself.
  enum class Delivery { NetworkThread, Pump };
#ifdef __EMSCRIPTEN__
  static constexpr Delivery kDefaultDelivery = Delivery::Pump;
#else
  static constexpr Delivery kDefaultDelivery = Delivery::NetworkThread;
#endif

  AdsSim(const AdsConfig& config, std::function<double()> clock, Viewer viewer = Viewer::Simulated,
         Delivery delivery = kDefaultDelivery);
  ~AdsSim() override;
  AdsSim(const AdsSim&) = delete;
  AdsSim& operator=(const AdsSim&) = delete;

  // Whether a network is reachable, asked at each load (default: always).
  void setReachable(std::function<bool()> reachable);
  const AdsConfig& config() const;

  void initialize(std::function<void(const AdsInitStatus&)> done) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  void loadInterstitial(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<InterstitialAd> done) override;
  void loadRewarded(const std::string& unitId, const AdRequest& request,
                    AdLoadCallback<RewardedAd> done) override;
  void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<RewardedInterstitialAd> done) override;

  void pump() override;
  bool overlayShowing() const override;
  AdOverlay overlay() const override;
  bool closeOverlay() override;
  bool clickOverlay() override;
  bool clickBanner(AdPosition where) override;
  std::vector<BannerState> banners() const override;

  // Completions and events not delivered yet.
  size_t pendingCount() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace pf
