/*
 * Simulates an ad network on a clock the caller supplies, with answers drawn from a seed. A load
 * is queued twice under one sequence number: as a job for Network, which works out the answer, and
 * as an entry in Impl's pending map, due once the latency has passed. pump() takes due entries in
 * time order, collects the answers, builds the ad objects and runs the game's handlers. Showing an
 * ad or clicking a banner fills the single overlay slot, which later pumps advance until it
 * closes. Just the job and answer queues are shared between threads, under Network's mutex; the
 * rest has no lock and belongs to the main thread.
 */
#include "engine/AdsSim.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

namespace {

// The network's own random stream (splitmix64). Each load gets a stream of its
// own, keyed by the seed and the load's number, so an answer never depends on
// which thread ran first or on how many draws another load made.
class AdsStream {
 public:
  // The constant keeps the two halves from cancelling when seed and load number are equal: without
  // it, seed 1 with load 1 and seed 2 with load 2 would both start from state 0.
  AdsStream(uint64_t seed, uint64_t loadIndex) : state_(mix(seed) ^ mix(loadIndex ^ 0xA5A5A5A5A5A5A5A5ull)) {}
  uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
  // In [0, 1): a fill of 0 never passes `unit() < fill`, a fill of 1 always does.
  double unit() { return double(next() >> 11) * 0x1.0p-53; }

 private:
  // Each step can be undone, so two different inputs never mix to the same value.
  static uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

// What an impression of each format is worth on average, in micro-dollars.
int64_t baseValueMicros(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return 800;
    case AdFormat::Interstitial: return 12000;
    case AdFormat::Rewarded: return 25000;
    case AdFormat::RewardedInterstitial: return 18000;
  }
  return 0;
}

// One load on its way to the network. `seq` ties the answer to its entry in Impl::pending and is
// drawn from a counter shared with posted events. `loadIndex` counts loads alone, so extra events
// between two loads do not change what the second one draws.
struct Job {
  uint64_t seq = 0, loadIndex = 0;
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  std::vector<std::string> keywords;
  std::optional<AdError> refusal;  // decided before the request leaves the device
  double fill = 1;
  // Reported back in the response info; the network does not wait for it. The wait comes from the
  // due time in Impl::pending.
  int latencyMillis = 0;
};

// When `filled` is false, `error` holds the reason; otherwise the other members describe the ad. A
// default one therefore reads as an internal error.
struct Outcome {
  bool filled = false;
  AdError error;
  AdResponseInfo info;
  AdValue value;
  AdReward reward;
};

// The network: answers loads in the order they were asked. With a thread of
// its own it leaves each answer in a locked mailbox for the main thread to
// collect; without one (a browser page has no threads) the answer is worked
// out when the main thread comes for it. Answers depend only on the seed and
// the load, so both give the same answers.
class Network {
 public:
  // Without a thread of its own, `thread_` stays unjoinable, and take() and the destructor use
  // that to tell the two modes apart.
  Network(uint64_t seed, double delay, AdsSim::Delivery delivery) : seed_(seed), delay_(delay) {
    if (delivery == AdsSim::Delivery::NetworkThread) thread_ = std::thread([this] { run(); });
  }
  // Jobs still queued are dropped, but one already being worked on runs to its end, delay
  // included, before join() returns. A std::thread destroyed while joinable would end the program.
  ~Network() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    jobsCv_.notify_all();
    thread_.join();
  }

  void submit(Job j) {
    {
      std::lock_guard lock(m_);
      jobs_.push_back(std::move(j));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex. With no thread waiting this does nothing.
    jobsCv_.notify_one();
  }

  // Waits up to `timeout` for the answer to request `seq` and takes it.
  bool take(uint64_t seq, Outcome& out, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_);
    if (!thread_.joinable()) answerOwn(seq);
    // The wait releases the mutex, which lets the network thread store its answer meanwhile. On a
    // timeout `out` is left untouched.
    if (!answersCv_.wait_for(lock, timeout, [&] { return answers_.count(seq) > 0; })) return false;
    auto it = answers_.find(seq);
    out = std::move(it->second);
    answers_.erase(it);
    return true;
  }

 private:
  void run() {
    std::unique_lock lock(m_);
    for (;;) {
      jobsCv_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      // Checked before the queue, so stopping wins over jobs still waiting.
      if (stop_) return;
      Job j = std::move(jobs_.front());
      jobs_.pop_front();
      // The delay and the answer run unlocked, so the main thread can submit and take in the
      // meantime. answer() reads just the local job and the constant seed.
      lock.unlock();
      if (delay_ > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay_));
      Outcome o = answer(j, seed_);
      lock.lock();
      answers_.emplace(j.seq, std::move(o));
      answersCv_.notify_all();
    }
  }

  // Without a thread: answers every load up to `seq` in the order asked, as
  // the thread would have. Called with the lock held.
  void answerOwn(uint64_t seq) {
    // Loads can be collected out of order. If load 4 is due in half a second and load 5 was
    // refused and is due now, asking for 5 also answers 4, which then stays in `answers_` until
    // its own turn. Jobs are queued in rising `seq`, so looking at the front is enough.
    while (!jobs_.empty() && jobs_.front().seq <= seq) {
      Job j = std::move(jobs_.front());
      jobs_.pop_front();
      answers_.emplace(j.seq, answer(j, seed_));
    }
  }

  // The draws come in a fixed order: fill, response id, value. Adding or swapping one changes the
  // results of existing seeds.
  static Outcome answer(const Job& j, uint64_t seed) {
    Outcome o;
    o.info.unitId = j.unitId;
    o.info.keywords = j.keywords;
    o.info.adapter = "SimulatedNetwork";
    o.info.latencyMillis = j.latencyMillis;
    if (j.refusal) {
      o.error = *j.refusal;
      return o;
    }
    AdsStream r(seed, j.loadIndex);
    // Fill is the chance of an ad: with 0.3, a draw of 0.25 is served and a draw of 0.3 is not.
    if (!(r.unit() < j.fill)) {
      o.error = {AdErrorCode::NoFill, "The network had no ad for this request."};
      return o;
    }
    o.filled = true;
    char id[24];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(r.next()));
    o.info.responseId = id;
    // Scales the base value by 0.5 to 1.5. A banner's 800 with a draw of 0.25 gives 800 * 0.75 =
    // 600 micros, and banners stay between 400 and 1200.
    o.value.valueMicros = int64_t(std::llround(double(baseValueMicros(j.format)) * (0.5 + r.unit())));
    o.value.currencyCode = "USD";
    if (j.format == AdFormat::Rewarded || j.format == AdFormat::RewardedInterstitial)
      o.reward = {"Reward", 10};
    return o;
  }

  // Guards `jobs_`, `answers_` and `stop_`. The seed and delay are constant and read without it.
  std::mutex m_;
  std::condition_variable jobsCv_, answersCv_;
  std::deque<Job> jobs_;
  std::unordered_map<uint64_t, Outcome> answers_;
  bool stop_ = false;
  const uint64_t seed_;
  const double delay_;
  std::thread thread_;  // last, so it starts once everything above exists
};

// Game code runs wrapped like every other engine callback, so batched trace
// state is flushed after it.
void callGame(const std::function<void()>& fn) {
  // Callers pass lambdas that capture locals by reference, so `fn` has to run before this returns
  // and must not be stored.
  if (Engine::exists())
    Engine::get().invokeHook(fn);
  else
    fn();
}

// Extras are written last, so an extra named "format" or "event" would replace the standard field.
void traceAd(AdFormat f, const char* event, OJson extra = OJson::object()) {
  OJson j = {{"format", adFormatName(f)}, {"event", event}};
  for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
  Trace::emit("ad", std::move(j));
}

}  // namespace

// --- the ads ---------------------------------------------------------------------

class SimBanner;

// State of a full-screen ad, apart from its typed face.
struct FullScreenState {
  AdFormat adFormat = AdFormat::Interstitial;
  std::string unitId;
  Outcome outcome;
  // `shown` is never cleared, which is what limits an ad to one showing. `destroyed` silences
  // events already queued.
  bool shown = false, destroyed = false;
  // Weak, so an ad the game still holds does not keep the network alive.
  std::weak_ptr<AdsSim::Impl> sim;
  // Lets Impl, which works with this untyped state, get back an owning pointer to the ad and keep
  // it alive in queued events. Weak, or the ad would own itself and never be freed.
  std::weak_ptr<FullScreenAd> self;
};

// The state behind AdsSim. It must be owned by a shared_ptr, because ads get a weak pointer to it
// through weak_from_this(). Queued load callbacks capture a raw `this`, which holds because the
// queue is a member and dies with it.
struct AdsSim::Impl : std::enable_shared_from_this<AdsSim::Impl> {
  Impl(const AdsConfig& c, std::function<double()> clk, Viewer v, Delivery d)
      : config(c), clock(std::move(clk)), viewer(v), net(c.seed, c.workerDelay, d) {}

  AdsConfig config;
  std::function<double()> clock;
  Viewer viewer;
  // Unset means the network counts as reachable.
  std::function<bool()> reachable;
  Network net;

  // Exactly one of the two functions is set, and pump() chooses its path by testing `onAnswer`.
  struct Item {
    std::function<void(const Outcome&)> onAnswer;  // a load: needs the network's answer
    std::function<void()> deliver;                 // anything else
  };
  // By due time, then by request order.
  std::map<std::pair<double, uint64_t>, Item> pending;
  uint64_t nextSeq = 0, nextLoad = 0;
  bool pumping = false;

  struct Showing {
    AdOverlayKind kind = AdOverlayKind::None;
    std::shared_ptr<FullScreenAd> ad;  // kept alive while it covers the screen
    // Points into the object `ad` owns, so it is valid as long as `ad` is held. Null for a Landing
    // overlay, which uses `banner` instead.
    FullScreenState* state = nullptr;
    std::shared_ptr<SimBanner> banner;  // Landing: the banner that was clicked
    double start = 0, duration = 0, closeAfter = 0;
    bool rewardGiven = false, clicked = false;
    std::function<void(const AdReward&)> onEarned;
  };
  std::optional<Showing> showing;
  // In order of creation. Weak, because the game owns its banners.
  std::vector<std::weak_ptr<SimBanner>> bannerList;

  double now() const { return clock ? clock() : 0.0; }

  // `due` may lie in the past; the entry then sorts ahead of later ones. Entries with the same
  // time keep the order they were posted in.
  void post(double due, std::function<void()> fn) {
    pending.emplace(std::make_pair(due, nextSeq++), Item{nullptr, std::move(fn)});
  }

  // Starts a load. `onAnswer` runs later from pump(), for failures as well, so callers never see
  // it run before this returns.
  void submitLoad(AdFormat f, const std::string& unitId, const AdRequest& request,
                  std::function<void(const Outcome&)> onAnswer) {
    Job j;
    j.seq = nextSeq++;
    j.loadIndex = nextLoad++;
    j.format = f;
    j.unitId = unitId;
    j.keywords = request.keywords;
    j.fill = config.fillFor(f);
    j.latencyMillis = int(std::lround(config.latency * 1000));
    // Both checks look at the moment of asking; losing the network later does not affect a load
    // already accepted.
    if (unitId.empty())
      j.refusal = AdError{AdErrorCode::InvalidRequest, "The ad unit identifier is empty."};
    else if (reachable && !reachable())
      j.refusal = AdError{AdErrorCode::NetworkError, "No network is reachable."};
    // A refused request fails at once; it never reaches the network.
    double due = now() + (j.refusal ? 0.0 : config.latency);
    // Has to come before the next line, which moves `j` away.
    pending.emplace(std::make_pair(due, j.seq), Item{std::move(onAnswer), nullptr});
    // Refused loads are submitted too, and answer() hands the refusal straight back, so pump()
    // collects all loads in the same way.
    net.submit(std::move(j));
  }

  using Handler = std::function<void()> AdEventHandlers::*;

  // Posts one of the events every ad shares, silenced once `dead()` holds.
  // `keep` holds the ad alive until then.
  void postEvent(double due, AdFormat f, AdEventHandlers* h, std::shared_ptr<void> keep,
                 std::function<bool()> dead, const char* event, Handler handler) {
    // `h` is a raw pointer that `keep` holds valid. `event` is stored as a bare pointer, so pass a
    // string literal.
    post(due, [=, keep = std::move(keep), dead = std::move(dead)] {
      if (dead()) return;
      traceAd(f, event);
      // The handler is looked up at delivery, so one assigned after the event was posted still
      // runs.
      if (h->*handler) callGame(h->*handler);
    });
  }

  void postPaid(double due, AdFormat f, AdEventHandlers* h, std::shared_ptr<void> keep,
                std::function<bool()> dead, AdValue value) {
    // `value` is copied at posting time, so a banner that loads a new ad before delivery still
    // reports what the seen ad earned.
    post(due, [=, keep = std::move(keep), dead = std::move(dead)] {
      if (dead()) return;
      traceAd(f, "paid", {{"value", value.valueMicros}, {"currency", value.currencyCode}});
      if (h->onPaid) callGame([&] { h->onPaid(value); });
    });
  }

  void postAdEvent(double due, FullScreenState* st, const char* event, Handler handler) {
    auto ad = st->self.lock();
    if (ad) postEvent(due, st->adFormat, ad.get(), ad, [st] { return st->destroyed; }, event, handler);
  }

  void postAdPaid(double due, FullScreenState* st) {
    auto ad = st->self.lock();
    if (ad) postPaid(due, st->adFormat, ad.get(), ad, [st] { return st->destroyed; }, st->outcome.value);
  }

  void postBannerEvent(double due, const std::shared_ptr<SimBanner>& b, const char* event,
                       Handler handler);
  void postBannerPaid(double due, const std::shared_ptr<SimBanner>& b);

  void pump() {
    if (pumping) return;  // a handler that pumps again waits for the next frame
    pumping = true;
    // Clears the flag even when a handler throws; otherwise later pumps would return at once.
    struct Reset {
      bool& b;
      ~Reset() { b = false; }
    } reset{pumping};

    // Read once, so the whole pump works with a single time even if the clock moves on.
    double t = now();
    // Runs before `limit` is taken, so a reward or close it posts goes out in this same pump.
    advanceOverlay(t);
    // What handlers post while this runs waits for the next pump.
    const uint64_t limit = nextSeq;
    for (;;) {
      // The search restarts from the front after each entry because handlers may add to the map.
      // With a limit of 7, an entry numbered 8 is skipped even when due, so a handler that keeps
      // posting cannot trap this loop.
      auto it = pending.begin();
      while (it != pending.end() && it->first.first <= t && it->first.second >= limit) ++it;
      if (it == pending.end() || it->first.first > t) break;
      uint64_t seq = it->first.second;
      // Taken out and erased before it runs, so the map is consistent when the handler posts more.
      Item item = std::move(it->second);
      pending.erase(it);
      if (item.onAnswer) {
        Outcome o;
        // The answer is due: wait for the network thread rather than let
        // thread timing decide what this frame sees.
        if (!net.take(seq, o, std::chrono::seconds(10)))
          o.error = {AdErrorCode::Internal, "The network did not answer in time."};
        // After a timeout `filled` is still false, so the load goes down its usual failure path.
        item.onAnswer(o);
      } else {
        item.deliver();
      }
    }
  }

  // --- overlay

  double closeTimeOf(const Showing& s) const {
    // When the simulated viewer closes the overlay, as opposed to canClose(), which says when
    // closing is allowed. A rewarded ad started at 10 with the default times closes at 25 when
    // watched in full, or at 12 otherwise. A landing page closes at its start time, so on the next
    // pump.
    switch (s.kind) {
      case AdOverlayKind::Interstitial: return s.start + s.duration;
      case AdOverlayKind::Rewarded:
      case AdOverlayKind::RewardedInterstitial:
        return config.watch == AdsConfig::Watch::Full ? s.start + s.duration
                                                       : s.start + std::min(s.closeAfter, s.duration);
      default: return s.start;
    }
  }

  // Tells the kind of overlay, not whether the reward was earned.
  bool rewarded(const Showing& s) const {
    return s.kind == AdOverlayKind::Rewarded || s.kind == AdOverlayKind::RewardedInterstitial;
  }

  // Brings the overlay up to time `t`: the reward once the video has run to
  // its end, and the simulated viewer's close.
  void advanceOverlay(double t) {
    // Called before anything that depends on the overlay being current: pump(), show() and
    // closeOverlay().
    if (!showing) return;
    Showing& s = *showing;
    double end = s.start + s.duration;
    bool viewerCloses = viewer == Viewer::Simulated;
    double closeAt = closeTimeOf(s);
    // Judged by the planned close time, not by when this runs. For a close planned at 12 and a
    // video ending at 25, a late pump at 30 still closes at 12 without a reward. If the close time
    // equals the end, the reward is given.
    if (viewerCloses && closeAt <= t && closeAt < end) {
      finishOverlay(closeAt);  // closed before the end: no reward
      return;
    }
    if (rewarded(s) && !s.rewardGiven && t >= end) {
      // The overlay can stay up long after the end when a player has to close it, so this flag
      // stops later calls from posting the reward again.
      s.rewardGiven = true;
      FullScreenState* st = s.state;
      // Copies, because the overlay may be closed before the reward is delivered; `keep` holds
      // `st` valid until then.
      auto keep = s.ad;
      auto onEarned = s.onEarned;
      post(end, [st, keep, onEarned] {
        if (st->destroyed) return;
        const AdReward& r = st->outcome.reward;
        traceAd(st->adFormat, "reward", {{"type", r.type}, {"amount", Trace::num(r.amount)}});
        if (onEarned) callGame([&] { onEarned(r); });
      });
    }
    // Comes after the reward is posted: both can be due at the same instant, and the lower
    // sequence number puts the reward before "closed".
    if (viewerCloses && closeAt <= t) finishOverlay(closeAt);
  }

  bool canClose(const Showing& s, double t) const {
    switch (s.kind) {
      case AdOverlayKind::Interstitial: return t >= s.start + s.closeAfter;
      case AdOverlayKind::Rewarded:
      case AdOverlayKind::RewardedInterstitial: return t >= s.start + std::min(s.closeAfter, s.duration);
      default: return true;
    }
  }

  void finishOverlay(double at);

  void show(FullScreenState* st, std::function<void(const AdReward&)> onEarned) {
    double t = now();
    // Clears away an overlay whose viewer is already due to close it, so it does not block this
    // ad.
    advanceOverlay(t);
    // Failures are posted rather than reported here, so the game hears of them from pump(). The
    // captured `ad` keeps `st` valid.
    auto openFailed = [&](AdErrorCode code, const char* message) {
      auto ad = st->self.lock();
      AdError e{code, message};
      post(t, [st, ad, e] {
        if (st->destroyed) return;
        traceAd(st->adFormat, "open-failed", {{"code", int(e.code)}});
        if (ad->onOpenFailed) callGame([&] { ad->onOpenFailed(e); });
      });
    };
    if (st->shown) return openFailed(AdErrorCode::AlreadyShown, "This ad has already been shown.");
    // `shown` is not set yet, so an ad turned away here can be shown later.
    if (showing) return openFailed(AdErrorCode::AnotherAdShowing, "Another full-screen ad is showing.");
    st->shown = true;
    Showing s;
    s.ad = st->self.lock();
    s.state = st;
    s.start = t;
    s.onEarned = std::move(onEarned);
    if (st->adFormat == AdFormat::Interstitial) {
      s.kind = AdOverlayKind::Interstitial;
      s.duration = config.interstitialSeconds;
      s.closeAfter = config.interstitialSkipAfter;
    } else {
      s.kind = st->adFormat == AdFormat::Rewarded ? AdOverlayKind::Rewarded
                                                : AdOverlayKind::RewardedInterstitial;
      s.duration = config.rewardedSeconds;
      s.closeAfter = config.rewardedCloseAfter;
    }
    // The overlay covers the game from this point, before onOpened is delivered.
    showing = std::move(s);
    postAdEvent(t, st, "opened", &AdEventHandlers::onOpened);
    postAdEvent(t, st, "impression", &AdEventHandlers::onImpression);
    postAdPaid(t, st);
  }

  // Unlike finishOverlay(), this posts no "closed" event.
  void destroyed(FullScreenState* st) {
    st->destroyed = true;
    // Its overlay goes away without a word.
    if (showing && showing->state == st) showing.reset();
  }

  template <class Sim, class Ad>
  void loadFullScreen(AdFormat f, const std::string& unitId, const AdRequest& request,
                      AdLoadCallback<Ad> done) {
    submitLoad(f, unitId, request, [this, f, unitId, done = std::move(done)](const Outcome& o) {
      if (!o.filled) {
        traceAd(f, "load-failed", {{"code", int(o.error.code)}});
        // The error lives in a local of pump(), so the callback must copy whatever it wants to
        // keep.
        if (done) callGame([&] { done(nullptr, &o.error); });
        return;
      }
      auto ad = std::make_shared<Sim>();
      ad->adFormat = f;
      ad->unitId = unitId;
      ad->outcome = o;
      // Both weak pointers are set before the game gets the ad, because it may call show() from
      // inside the callback.
      ad->sim = weak_from_this();
      ad->self = ad;
      traceAd(f, "loaded");
      // If the callback keeps no copy, the ad is freed when this function ends.
      if (done) callGame([&] { done(ad, nullptr); });
    });
  }

  // --- banners
  void loadBanner(const std::shared_ptr<SimBanner>& b, const AdRequest& request);
  void bannerMaybeImpression(const std::shared_ptr<SimBanner>& b);
  void bannerDestroyed(SimBanner* b);
};

class SimBanner final : public BannerView {
 public:
  std::weak_ptr<AdsSim::Impl> sim;
  std::weak_ptr<SimBanner> self;
  std::string unit;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  // Starts visible, so a banner appears as soon as its first load is filled, without a call to
  // show().
  bool visible = true, loaded = false, destroyed = false;
  bool impressionOwed = false;  // the current ad has not been seen yet
  AdResponseInfo info;
  AdValue value;

  void load(const AdRequest& request) override {
    auto s = sim.lock();
    auto me = self.lock();
    if (s && me && !destroyed) s->loadBanner(me, request);
  }
  void show() override {
    if (destroyed) return;
    visible = true;
    auto s = sim.lock();
    auto me = self.lock();
    if (s && me) s->bannerMaybeImpression(me);
  }
  // An impression still owed stays owed and is recorded on the next show().
  void hide() override { visible = false; }
  void setPosition(AdPosition p) override { position = p; }
  void destroy() override {
    if (destroyed) return;
    destroyed = true;
    visible = false;
    if (auto s = sim.lock()) s->bannerDestroyed(this);
  }
  const std::string& unitId() const override { return unit; }
  AdResponseInfo responseInfo() const override { return info; }
};

void AdsSim::Impl::postBannerEvent(double due, const std::shared_ptr<SimBanner>& b, const char* event,
                                   Handler handler) {
  SimBanner* raw = b.get();
  postEvent(due, AdFormat::Banner, raw, b, [raw] { return raw->destroyed; }, event, handler);
}

void AdsSim::Impl::postBannerPaid(double due, const std::shared_ptr<SimBanner>& b) {
  SimBanner* raw = b.get();
  postPaid(due, AdFormat::Banner, raw, b, [raw] { return raw->destroyed; }, raw->value);
}

void AdsSim::Impl::loadBanner(const std::shared_ptr<SimBanner>& b, const AdRequest& request) {
  // Holds the banner alive until the answer arrives, even if the game has let go of it.
  submitLoad(AdFormat::Banner, b->unit, request, [this, b](const Outcome& o) {
    if (b->destroyed) return;
    // A failed reload changes nothing on the banner, so an ad loaded earlier stays up.
    if (!o.filled) {
      traceAd(AdFormat::Banner, "load-failed", {{"code", int(o.error.code)}});
      if (b->onLoadFailed) callGame([&] { b->onLoadFailed(o.error); });
      return;
    }
    b->loaded = true;
    b->info = o.info;
    b->value = o.value;
    b->impressionOwed = true;
    traceAd(AdFormat::Banner, "loaded");
    // The game is told before the impression is considered, so hiding the banner in onLoaded
    // postpones the impression and destroying it there cancels it.
    if (b->onLoaded) callGame(b->onLoaded);
    bannerMaybeImpression(b);
  });
}

void AdsSim::Impl::bannerMaybeImpression(const std::shared_ptr<SimBanner>& b) {
  if (b->destroyed || !b->loaded || !b->visible || !b->impressionOwed) return;
  // Cleared at posting, so repeated show() calls record nothing more until another load is filled.
  b->impressionOwed = false;
  double t = now();
  postBannerEvent(t, b, "impression", &AdEventHandlers::onImpression);
  postBannerPaid(t, b);
}

void AdsSim::Impl::bannerDestroyed(SimBanner* b) {
  // For full-screen ads `banner` is null and never equals `b`, so those overlays stay.
  if (showing && showing->banner.get() == b) showing.reset();
}

// An overlay must be showing. `at` can be earlier than the current time, and the event is sorted
// by it.
void AdsSim::Impl::finishOverlay(double at) {
  // Moved into a local so the slot is free while the ad or banner stays alive until its event is
  // posted.
  Showing s = std::move(*showing);
  showing.reset();
  if (s.kind == AdOverlayKind::Landing)
    postBannerEvent(at, s.banner, "closed", &AdEventHandlers::onClosed);
  else
    postAdEvent(at, s.state, "closed", &AdEventHandlers::onClosed);
}

// Joins a typed ad interface to the shared state, so one set of Impl methods serves all three
// formats.
template <class Base>
class SimFullScreen : public Base, public FullScreenState {
 public:
  AdFormat format() const override { return adFormat; }
  // Also false once the network is gone. It does not consider other ads: show() can still fail
  // because another overlay is up.
  bool canShow() const override { return !shown && !destroyed && !sim.expired(); }
  void destroy() override {
    if (destroyed) return;
    if (auto s = sim.lock())
      s->destroyed(this);
    else
      destroyed = true;
  }
  AdResponseInfo responseInfo() const override { return outcome.info; }

 protected:
  // Does nothing, and reports no failure, when the ad is destroyed or the network is gone.
  void showWith(std::function<void(const AdReward&)> onEarned) {
    if (destroyed) return;
    if (auto s = sim.lock()) s->show(this, std::move(onEarned));
  }
};

class SimInterstitial final : public SimFullScreen<InterstitialAd> {
 public:
  void show() override { showWith(nullptr); }
};

class SimRewarded final : public SimFullScreen<RewardedAd> {
 public:
  void show(std::function<void(const AdReward&)> onEarned) override { showWith(std::move(onEarned)); }
  // The reward on offer, known from loading on; it does not mean the viewer earned it.
  AdReward reward() const override { return outcome.reward; }
};

class SimRewardedInterstitial final : public SimFullScreen<RewardedInterstitialAd> {
 public:
  void show(std::function<void(const AdReward&)> onEarned) override { showWith(std::move(onEarned)); }
  AdReward reward() const override { return outcome.reward; }
};

// --- the network -----------------------------------------------------------------

AdsSim::AdsSim(const AdsConfig& config, std::function<double()> clock, Viewer viewer, Delivery delivery)
    : impl_(std::make_shared<Impl>(config, std::move(clock), viewer, delivery)) {}

AdsSim::~AdsSim() = default;

// Asked anew for each load with a non-empty unit identifier; loads already queued are not
// affected.
void AdsSim::setReachable(std::function<bool()> reachable) { impl_->reachable = std::move(reachable); }
const AdsConfig& AdsSim::config() const { return impl_->config; }
// Counts waiting loads and undelivered events alike.
size_t AdsSim::pendingCount() const { return impl_->pending.size(); }

void AdsSim::initialize(std::function<void(const AdsInitStatus&)> done) {
  // Due at once, but still delivered from pump(). Loads do not check for it.
  impl_->post(impl_->now(), [done = std::move(done)] {
    Trace::emit("ad", {{"format", "sdk"}, {"event", "initialized"}});
    AdsInitStatus status{true, "Simulated ads network ready."};
    if (done) callGame([&] { done(status); });
  });
}

std::shared_ptr<BannerView> AdsSim::createBanner(const std::string& unitId, AdSize size,
                                                 AdPosition position) {
  auto b = std::make_shared<SimBanner>();
  b->sim = impl_;
  b->self = b;
  b->unit = unitId;
  b->size = size;
  b->position = position;
  auto& list = impl_->bannerList;
  // Drops banners that are gone, so the list does not grow as the game replaces them.
  std::erase_if(list, [](const std::weak_ptr<SimBanner>& w) {
    auto p = w.lock();
    return !p || p->destroyed;
  });
  list.push_back(b);
  return b;
}

void AdsSim::loadInterstitial(const std::string& unitId, const AdRequest& request,
                              AdLoadCallback<InterstitialAd> done) {
  impl_->loadFullScreen<SimInterstitial>(AdFormat::Interstitial, unitId, request, std::move(done));
}

void AdsSim::loadRewarded(const std::string& unitId, const AdRequest& request,
                          AdLoadCallback<RewardedAd> done) {
  impl_->loadFullScreen<SimRewarded>(AdFormat::Rewarded, unitId, request, std::move(done));
}

void AdsSim::loadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                      AdLoadCallback<RewardedInterstitialAd> done) {
  impl_->loadFullScreen<SimRewardedInterstitial>(AdFormat::RewardedInterstitial, unitId, request,
                                                 std::move(done));
}

void AdsSim::pump() { impl_->pump(); }

bool AdsSim::overlayShowing() const { return impl_->showing.has_value(); }

// A snapshot that does not advance the overlay. Between the video's end and the next pump,
// `rewardEarned` can already be true although onEarned has not run.
AdOverlay AdsSim::overlay() const {
  AdOverlay o;
  if (!impl_->showing) return o;
  const Impl::Showing& s = *impl_->showing;
  double t = impl_->now();
  o.kind = s.kind;
  // `state` is null for a landing page, and `banner` is null for the other kinds.
  o.unitId = s.kind == AdOverlayKind::Landing ? s.banner->unit : s.state->unitId;
  o.duration = s.duration;
  o.timeLeft = std::max(0.0, s.start + s.duration - t);
  o.canClose = impl_->canClose(s, t);
  o.rewardEarned = impl_->rewarded(s) && t >= s.start + s.duration;
  return o;
}

bool AdsSim::closeOverlay() {
  double t = impl_->now();
  // Posts a reward that fell due since the last pump; closing first would clear the overlay and
  // lose it. If the simulated viewer closes it here, this returns false.
  impl_->advanceOverlay(t);
  if (!impl_->showing || !impl_->canClose(*impl_->showing, t)) return false;
  impl_->finishOverlay(t);
  return true;
}

bool AdsSim::clickOverlay() {
  auto& s = impl_->showing;
  // A second tap during the same showing is not counted, and the overlay stays open after the
  // first.
  if (!s || s->kind == AdOverlayKind::Landing || s->clicked) return false;
  s->clicked = true;
  impl_->postAdEvent(impl_->now(), s->state, "clicked", &AdEventHandlers::onClicked);
  return true;
}

bool AdsSim::clickBanner(AdPosition where) {
  if (impl_->showing) return false;
  auto& list = impl_->bannerList;
  // Walks from the newest, so of two visible banners at one edge the one created last takes the
  // tap.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto b = it->lock();
    if (!b || b->destroyed || !b->loaded || !b->visible || b->position != where) continue;
    double t = impl_->now();
    impl_->postBannerEvent(t, b, "clicked", &AdEventHandlers::onClicked);
    impl_->postBannerEvent(t, b, "opened", &AdEventHandlers::onOpened);
    Impl::Showing s;
    s.kind = AdOverlayKind::Landing;
    s.banner = b;
    // Duration and close delay stay 0, so the page can be closed at once.
    s.start = t;
    impl_->showing = std::move(s);
    return true;
  }
  return false;
}

std::vector<BannerState> AdsSim::banners() const {
  std::vector<BannerState> out;
  // Uses the same test as clickBanner(), so what is listed here is what can be tapped. The order
  // is oldest first.
  for (auto& w : impl_->bannerList) {
    auto b = w.lock();
    if (b && !b->destroyed && b->loaded && b->visible) out.push_back({b->unit, b->size, b->position});
  }
  return out;
}

}  // namespace pf
