#pragma once
// Timed sequences: C++20 coroutines that wait in scaled game time.
//
//   Sequence SpawnCoins() {
//     for (int i = 0; i < 20; ++i) { spawnOne(); co_await wait(0.07); }
//   }
//   start(SpawnCoins());
//
// A sequence runs at once up to its first wait. It belongs to the component
// that started it and dies with that component's object.
#include <coroutine>
#include <exception>
#include <memory>

namespace pf {

struct Life;

class Sequence {
 public:
  struct promise_type {
    std::shared_ptr<Life> owner;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence(const Sequence&) = delete;
  ~Sequence() { if (h_) h_.destroy(); }
  Handle release() { auto h = h_; h_ = nullptr; return h; }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

}  // namespace pf
