#include "game/flow/CoinMover.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/feedback/Feedback.h"
#include "game/flow/Bump.h"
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
  // The coin waits unseen until here: made at the balance, it would flash
  // there for a frame before it starts.
  if (auto* img = gameObject()->getComponent<Image>()) img->color.a = 1;
  flight_ = gameObject()->localPosition();
  length_ = std::sqrt(flight_.x * flight_.x + flight_.y * flight_.y);
  if (length_ > 0) {
    // Bowed upwards, the way a thrown coin goes.
    Vec2 side{-flight_.y / length_, flight_.x / length_};
    if (side.y < 0) side = side * -1;
    swing_ = side * (kArc * length_);
  }
}

void CoinMover::update() {
  GameObject* self = gameObject();
  float dt = engine().deltaTime();

  Vec3 p = flight_;
  float dist = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  float step = kFlySpeed * dt;
  if (dist <= step || dist == 0.f) {
    p = {0, 0, 0};
  } else {
    float k = (dist - step) / dist;
    p = {p.x * k, p.y * k, p.z * k};
  }
  flight_ = p;
  float done = length_ > 0 ? 1 - std::sqrt(p.x * p.x + p.y * p.y) / length_ : 1.f;
  float bow = 4 * done * (1 - done);
  self->setLocalPosition({p.x + swing_.x * bow, p.y + swing_.y * bow, p.z});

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
        if (GameObject* shown = row->child(1)) {
          if (Text* balance = textOf(shown)) balance->setText(std::to_string(coinBalance(prefs)));
          if (auto* bump = shown->getComponent<Bump>()) bump->Play();
        }
    engine().destroy(self);
  }
}

void CoinMover::describe(Describe<CoinMover>& d) {
  d.field("target", &CoinMover::target).field("val", &CoinMover::val);
}

PF_COMPONENT(CoinMover);

}  // namespace pf
