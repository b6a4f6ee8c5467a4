#include "game/flow/CoinMover.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/feedback/Feedback.h"
#include "game/flow/Coins.h"

namespace pf {

namespace {
// Flight speed towards the balance in canvas units a second, and how fast the
// coin settles to its resting size.
constexpr float kFlySpeed = 2000.f;
constexpr float kScaleSpeed = 2.f;

Text* textOf(GameObject* o) { return o ? o->getComponent<Text>() : nullptr; }

// The coin count a text shows; what no int can hold reads as its nearest end.
long long numberIn(const Text* t) { return t ? std::strtoll(t->text.c_str(), nullptr, 10) : 0; }
}  // namespace

void CoinMover::onStart() {
  sound(&SoundManager::OnCoinCollect);
  if (target) gameObject()->setPosition(target->position());
  // The popup's count of coins still to come goes down as each coin leaves.
  if (Text* left = textOf(engine().find("AchieveCoinText"))) left->setText(std::to_string(numberIn(left) - val));
}

void CoinMover::update() {
  GameObject* self = gameObject();
  float dt = engine().deltaTime();

  Vec3 p = self->localPosition();
  float dist = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  float step = kFlySpeed * dt;
  if (dist <= step || dist == 0.f) {
    p = {0, 0, 0};
  } else {
    float k = (dist - step) / dist;
    p = {p.x * k, p.y * k, p.z * k};
  }
  self->setLocalPosition(p);

  Vec2 s = self->localScale();
  Vec2 d{1.f - s.x, 1.f - s.y};
  float sd = std::sqrt(d.x * d.x + d.y * d.y);
  float sstep = kScaleSpeed * dt;
  if (sd <= sstep || sd == 0.f) s = {1, 1};
  else s = {s.x + d.x * sstep / sd, s.y + d.y * sstep / sd};
  self->setLocalScale(s);

  if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f) {
    // Stored coin by coin, so quitting mid-payout keeps what has landed.
    Prefs& prefs = engine().prefs();
    payCoins(prefs, val);
    if (GameObject* parent = engine().find("SpawnedCoinParent"))
      if (GameObject* row = parent->parent())
        if (Text* balance = textOf(row->child(1))) balance->setText(std::to_string(coinBalance(prefs)));
    engine().destroy(self);
  }
}

void CoinMover::describe(Describe<CoinMover>& d) {
  d.field("target", &CoinMover::target).field("val", &CoinMover::val);
}

PF_COMPONENT(CoinMover);

}  // namespace pf
