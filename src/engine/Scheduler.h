#pragma once
// Delayed calls and suspended sequences, due in scaled game time.
// Ties run in the order they were scheduled. An entry whose owner has died
// is dropped without running.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/Sequence.h"

namespace pf {

class Scheduler {
 public:
  void call(std::shared_ptr<Life> owner, double due, std::function<void()> fn);
  void resume(std::shared_ptr<Life> owner, double due, uint64_t notBeforeFrame, Sequence::Handle h);
  // Runs what is due at `now` in frame `frame`; entries scheduled while this
  // runs wait for the next frame.
  void runDue(double now, uint64_t frame);
  // Runs a sequence until its first wait (or its end).
  void step(Sequence::Handle h);
  void clear();
  size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Life> owner;
    std::function<void()> fn;
    Sequence::Handle seq = nullptr;
    uint64_t notBeforeFrame = 0;
  };
  std::map<std::pair<double, uint64_t>, Entry> entries_;
  uint64_t nextSeq_ = 0;
  static void drop(Entry& e);
};

}  // namespace pf
