#pragma once
// Which colliders pass through which, as rules between groups rather than a
// table of pairs: a pile of lava that stops meeting a pool of water is one
// rule, not forty thousand pairs.
//
// A rule has two sides; every collider of one side passes through every
// collider of the other. A collider's memberships (rule and side) are
// shared by many colliders, so colliders with the same memberships share a
// class, and whether two classes collide is worked out once and kept. The
// contact filter asks only that, for every new overlap.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace pf {

class Collider2D;

class PassFilter {
 public:
  // Every collider of `as` passes through every collider of `bs` from now
  // on. A rule that already has one of the two sides grows by the other.
  void add(const std::vector<Collider2D*>& as, const std::vector<Collider2D*>& bs);
  // Whether colliders of two classes collide.
  bool collide(uint32_t a, uint32_t b) {
    if (a == b && a == 0) return true;
    if (a > b) std::swap(a, b);
    if (b < kDense) {
      int8_t& known = dense_[size_t(a) * kDense + b];
      if (known < 0) known = separated(a, b) ? 0 : 1;
      return known != 0;
    }
    auto [it, fresh] = sparse_.try_emplace(uint64_t(a) << 32 | b, false);
    if (fresh) it->second = !separated(a, b);
    return it->second;
  }
  // A collider is going away: rules none of whose colliders are left on a
  // side can no longer separate anything and are dropped.
  void forget(const Collider2D* c);
  size_t ruleCount() const;
  size_t classCount() const { return classes_.size(); }

 private:
  static constexpr uint32_t kDense = 512;  // classes whose answers sit in a table
  struct Rule {
    std::vector<uint64_t> side[2];  // collider ids, sorted
    size_t alive[2] = {0, 0};       // colliders still there on each side
    bool dead = false;
  };
  std::vector<Rule> rules_;
  // A class is its sorted memberships, each rule * 2 + side; class 0 has none.
  std::vector<std::vector<uint32_t>> classes_{{}};
  std::map<std::vector<uint32_t>, uint32_t> classOf_{{{}, 0}};
  std::unordered_map<uint64_t, uint32_t> joined_;  // class and membership -> class
  std::vector<int8_t> dense_ = std::vector<int8_t>(size_t(kDense) * kDense, -1);
  std::unordered_map<uint64_t, bool> sparse_;

  bool separated(uint32_t a, uint32_t b) const;
  uint32_t join(uint32_t cls, uint32_t membership);
  void enter(Collider2D* c, uint32_t rule, int side);
};

}  // namespace pf
