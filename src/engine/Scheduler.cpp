/*
 * Holds delayed calls and suspended coroutines in one map keyed by due time and a rising number,
 * and runs the due ones through Engine::invokeHook(). A coroutine that awaits puts its own handle
 * back through resume() with the owner from its promise, so that owner must be set before the
 * first step, or the entry is dropped unrun.
 */
#include "engine/Scheduler.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"

namespace pf {

namespace {
constexpr double kEps = 1e-7;
}

void Scheduler::call(std::shared_ptr<Life> owner, double due, std::function<void()> fn) {
  entries_.emplace(std::make_pair(due, nextSeq_++), Entry{std::move(owner), std::move(fn), nullptr, 0});
}

void Scheduler::resume(std::shared_ptr<Life> owner, double due, uint64_t notBeforeFrame, Sequence::Handle h) {
  entries_.emplace(std::make_pair(due, nextSeq_++), Entry{std::move(owner), nullptr, h, notBeforeFrame});
}

void Scheduler::drop(Entry& e) {
  if (e.seq) {
    e.seq.destroy();
    e.seq = nullptr;
  }
}

void Scheduler::step(Sequence::Handle h) {
  h.resume();
  // A finished sequence frees itself; a suspended one was re-queued by its await.
  if (h.done()) h.destroy();
}

void Scheduler::runDue(double now, uint64_t frame) {
  // Entries added by the callbacks get numbers from here up and are skipped, so a call that
  // reschedules itself with no delay cannot keep this loop going forever.
  const uint64_t limit = nextSeq_;
  std::vector<std::pair<double, uint64_t>> deferred;
  while (true) {
    // The search starts over each time because a callback may call clear(), which would leave a
    // kept iterator dangling.
    auto it = entries_.begin();
    while (it != entries_.end() && it->first.first <= now + kEps &&
           (it->first.second >= limit || it->second.notBeforeFrame > frame))
      ++it;
    if (it == entries_.end() || it->first.first > now + kEps) break;
    // Taken out of the map before it runs, so a clear() from inside the callback cannot destroy
    // the coroutine being resumed.
    Entry e = std::move(it->second);
    entries_.erase(it);
    if (!e.owner || !e.owner->alive) {
      drop(e);
      continue;
    }
    if (e.seq) {
      Engine::get().invokeHook([&] { step(e.seq); });
    } else {
      Engine::get().invokeHook(e.fn);
    }
  }
  // Dead owners' entries far in the future are dropped lazily when reached,
  // or here, so a long level does not pile them up.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.owner || !it->second.owner->alive) {
      drop(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void Scheduler::clear() {
  for (auto& [k, e] : entries_) drop(e);
  entries_.clear();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  auto& eng = Engine::get();
  eng.scheduler().resume(h.promise().owner, eng.time() + seconds, 0, h);
}

void WaitFrame::await_suspend(Sequence::Handle h) const {
  auto& eng = Engine::get();
  // Queued in frame 10, this is held until frame 11, even though its due time has already come.
  eng.scheduler().resume(h.promise().owner, eng.time(), eng.frameCount() + 1, h);
}

}  // namespace pf
