/*
 * Sorts colliders into classes by the rule sides they belong to, so that a collision test compares
 * two class numbers instead of a pair of colliders. Adding a rule enters colliders on its sides,
 * and each new entry moves the collider to the class with that membership added. A class is not
 * edited once made, which keeps the answers cached per pair of classes valid.
 */
#include "engine/PhysicsFilter.h"

#include <algorithm>

#include "engine/Physics.h"

namespace pf {

namespace {
// Sorted and without nulls or repeats, so two lists of the same colliders compare equal to each
// other and to a rule's side.
std::vector<uint64_t> idsOf(const std::vector<Collider2D*>& cs) {
  std::vector<uint64_t> ids;
  ids.reserve(cs.size());
  for (const Collider2D* c : cs)
    if (c) ids.push_back(c->id());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}
}  // namespace

bool PassFilter::separated(uint32_t a, uint32_t b) const {
  // Memberships are rule * 2 + side, so two classes are separated when one
  // holds m and the other m ^ 1.
  const auto& ma = classes_[a];
  const auto& mb = classes_[b];
  // Rule 3 has memberships 6 and 7: 6 ^ 1 is 7, and 7 ^ 1 is 6.
  for (uint32_t m : ma)
    if (std::binary_search(mb.begin(), mb.end(), m ^ 1u)) return true;
  return false;
}

uint32_t PassFilter::join(uint32_t cls, uint32_t membership) {
  const uint64_t key = uint64_t(cls) << 32 | membership;
  if (auto it = joined_.find(key); it != joined_.end()) return it->second;
  // Works on a copy, because other colliders may share this class.
  std::vector<uint32_t> m = classes_[cls];
  auto at = std::lower_bound(m.begin(), m.end(), membership);
  if (at == m.end() || *at != membership) m.insert(at, membership);
  auto [it, fresh] = classOf_.try_emplace(m, uint32_t(classes_.size()));
  if (fresh) classes_.push_back(m);
  joined_[key] = it->second;
  return it->second;
}

void PassFilter::enter(Collider2D* c, uint32_t rule, int side) {
  Rule& r = rules_[rule];
  auto at = std::lower_bound(r.side[side].begin(), r.side[side].end(), c->id());
  // Entering twice must not raise the alive count, since forget lowers it once per membership.
  if (at != r.side[side].end() && *at == c->id()) return;
  r.side[side].insert(at, c->id());
  ++r.alive[side];
  c->filterClass_ = join(c->filterClass_, rule * 2 + uint32_t(side));
}

void PassFilter::add(const std::vector<Collider2D*>& as, const std::vector<Collider2D*>& bs) {
  const std::vector<uint64_t> a = idsOf(as), b = idsOf(bs);
  if (a.empty() || b.empty()) return;
  // A rule with one of the two sides already takes the other into its
  // opposite side: rule(A, B1) and rule(A, B2) ignore what rule(A, B1 + B2) does.
  for (uint32_t r = 0; r < rules_.size(); ++r) {
    if (rules_[r].dead) continue;
    for (int side = 0; side < 2; ++side) {
      const auto& mine = rules_[r].side[side];
      const std::vector<Collider2D*>* joiners = mine == a ? &bs : mine == b ? &as : nullptr;
      if (!joiners) continue;
      for (Collider2D* c : *joiners)
        if (c) enter(c, r, 1 - side);
      return;
    }
  }
  rules_.emplace_back();
  const uint32_t r = uint32_t(rules_.size() - 1);
  for (Collider2D* c : as)
    if (c) enter(c, r, 0);
  for (Collider2D* c : bs)
    if (c) enter(c, r, 1);
}

void PassFilter::forget(const Collider2D* c) {
  for (uint32_t m : classes_[c->filterClass_]) {
    Rule& r = rules_[m / 2];
    if (r.dead || --r.alive[m % 2] > 0) continue;
    // A dead rule keeps its slot: memberships hold rule indexes, so erasing it would renumber the
    // later rules.
    r.dead = true;
    r.side[0].clear();
    r.side[0].shrink_to_fit();
    r.side[1].clear();
    r.side[1].shrink_to_fit();
  }
}

size_t PassFilter::ruleCount() const {
  return size_t(std::count_if(rules_.begin(), rules_.end(), [](const Rule& r) { return !r.dead; }));
}

}  // namespace pf
