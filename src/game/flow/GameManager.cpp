#include "game/flow/GameManager.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/UI.h"
#include "game/ads/Admob.h"
#include "game/flow/ButtonPulse.h"
#include "game/flow/Coins.h"
#include "game/flow/CoinMover.h"
#include "game/flow/PopupAnim.h"
#include "game/flow/SceneFade.h"
#include "game/feedback/Feedback.h"

namespace pf {

namespace {
void setText(GameObject* o, const std::string& t) {
  if (!o) return;
  if (auto* tx = o->getComponent<Text>()) tx->setText(t);
}

void showChildAt(GameObject* parent, int k) {
  if (parent && parent->child(size_t(k))) parent->child(size_t(k))->setActive(true);
}
}  // namespace

GameManager* GameManager::scene() { return engine().findObjectOfType<GameManager>(); }

void GameManager::onStart() {
  if (Admob::Instance()) Admob::Instance()->RequestBanner();
  isbibss2 = false;
  looponce = false;
  LoopOnce1 = false;
  looponce3 = false;
  if (SkipBtn)
    if (auto* img = SkipBtn->getComponent<Image>()) img->setNativeSize();
  alllava.clear();
  for (GameObject* o : engine().findAllWithTag("Lava")) alllava.emplace_back(o);
  isLevelClear = false;
  isLevelFailed = false;
  isbibss = false;
  for (ObjRef* o : {&ClearParticals, &LevelFailedPopup, &LevelClearPopup, &AllLevelClear, &FailedAnim})
    if (*o) (*o)->setActive(false);
  isGetRVCoin = false;
  isskipvideo = false;
  if (GameObject* info = engine().find("Levelinfo"))
    setText(info, "Level " + std::to_string(engine().prefs().getInt("LevelNo")));
  canshowinter = false;
  outcome_ = "none";
}

void GameManager::update() {
  if (!SkipBtn) return;
  if (auto* img = SkipBtn->getComponent<Image>())
    img->setSprite(engine().app().networkReachable() ? skipnon.name : skipoff.name);
}

// A level has one outcome: whichever of clear and fail reaches the
// controller first decides it, and the other is ignored for this level.
bool GameManager::decide(const char* result) {
  if (outcome_ != "none") return false;
  outcome_ = result;
  Trace::emit("outcome", {{"result", result}, {"level", engine().sceneIndex()}});
  return true;
}

void GameManager::OnLevelClear() {
  if (!decide("clear")) return;
  sound(&SoundManager::onLevelClear);
  haptic(&VibrationManager::OnSuccess);
  if (ClearParticals) ClearParticals->setActive(true);
  after(1.8, &GameManager::ClearPopWait);
}

void GameManager::ClearPopWait() {
  if (!LevelClearPopup || LevelClearPopup->activeSelf()) return;
  LevelClearPopup->setActive(true);
  showChildAt(engine().find("HappyEmoji"), Random::range(0, 5));
  isLevelClear = true;
  Prefs& p = engine().prefs();
  p.setInt("LevelNo", p.getInt("LevelNo") + 1);
  setText(engine().find("AchieveCoinText"), "100");
  if (GameObject* target = engine().find("SpawnedCoinParent"))
    if (GameObject* row = target->parent()) setText(row->child(1), std::to_string(coinBalance(p)));
  MultiRW = ObjRef(engine().find("MultiRW"));
  rndM = Random::range(2, 6);
  if (MultiRW) {
    for (size_t i = 0; i < MultiRW->childCount(); ++i) {
      GameObject* c = MultiRW->child(i);
      if (c->name == std::to_string(rndM)) {
        c->setActive(true);
        multiplierObj = ObjRef(c);
      } else {
        c->setActive(false);
      }
    }
  }
}

void GameManager::OnLevelFailed() {
  if (!decide("fail")) return;
  if (!LevelFailedPopup || LevelFailedPopup->activeSelf()) return;
  LevelFailedPopup->setActive(true);
  showChildAt(engine().find("SadEmoji"), Random::range(0, 5));
  isLevelFailed = true;
}

void GameManager::NextWait() {
  Prefs& p = engine().prefs();
  if (p.getInt("LevelNo") <= 30) {
    if (canshowinter) {
      p.setInt("Adshow", nextCount(p.getInt("Adshow")));
      if (p.getInt("Adshow") % 2 == 0 && Admob::Instance()) Admob::Instance()->ShowInterstitial();
    }
    engine().loadScene(p.getInt("LevelNo"));
  } else {
    p.setInt("LevelNo", 1);
    if (LevelClearPopup) LevelClearPopup->setActive(false);
    if (AllLevelClear) AllLevelClear->setActive(true);
  }
}

// Looks only: the popup goes, and the scene dims into the next one.
void GameManager::PopupOut() {
  if (LevelClearPopup)
    if (auto* anim = LevelClearPopup->getComponent<PopupAnim>()) anim->Out();
  if (engine().prefs().getInt("LevelNo") <= 30)
    if (auto* fade = engine().findObjectOfType<SceneFade>()) fade->Out();
}

void GameManager::LevelUIRety() {
  if (isLevelClear || isLevelFailed) return;
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  engine().loadScene(engine().sceneIndex());
}

void GameManager::GamePopupRety() {
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  if (Admob::Instance()) Admob::Instance()->ShowVideoReward();
  start(Fade());
}

Sequence GameManager::Fade() {
  engine().loadScene(engine().sceneIndex());
  co_return;
}

void GameManager::Home() {
  if (Admob::Instance()) Admob::Instance()->ShowInterstitial();
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  engine().loadScene(0);
}

void GameManager::LevelSkip() {
  if (isLevelClear || isLevelFailed) return;
  auto* img = SkipBtn ? SkipBtn->getComponent<Image>() : nullptr;
  if (!img || img->spriteName() != "skipon") return;
  Log::info("sk");
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  isskipvideo = true;
  // One video pays for one thing: a multiplier request left over from an
  // earlier try must not ride along with the skip.
  isGetRVCoin = false;
  if (Admob::Instance()) Admob::Instance()->ShowVideoReward();
}

void GameManager::AfterSkipVideo() {
  isskipvideo = false;
  Prefs& p = engine().prefs();
  if (p.getInt("LevelNo") <= 29) {
    p.setInt("LevelNo", p.getInt("LevelNo") + 1);
    engine().loadScene(p.getInt("LevelNo"));
  } else {
    p.setInt("LevelNo", 1);
    if (AllLevelClear) AllLevelClear->setActive(true);
  }
}

void GameManager::ShowAlert() {
  if (GameObject* alert = clickVideo ? clickVideo->child(2) : nullptr) alert->setActive(false);
}

namespace {
// A used reward looks spent: greyed out and still.
void fade(GameObject* o) {
  if (!o) return;
  if (auto* img = o->getComponent<Image>()) img->color = Color{1, 1, 1, 0.5f};
}
}  // namespace

// The rewarded video was watched to the end: pay the offered multiple.
void GameManager::AfterCoinRW() {
  // A level's coins are paid once: a reward that arrives after Continue
  // began the payout (or after an earlier reward) pays nothing more.
  if (selectedBtn) {
    isGetRVCoin = false;
    return;
  }
  selectedBtn = RewAdBtn;
  Prefs& p = engine().prefs();
  p.setInt("Adshow", nextCount(p.getInt("Adshow")));
  isGetRVCoin = false;
  fade(selectedBtn.get());
  if (selectedBtn)
    if (auto* pulse = selectedBtn->getComponent<ButtonPulse>()) pulse->Stop();
  fade(multiplierObj.get());
  if (!multiplierObj) {
    Log::error("GameManager.AfterCoinRW: no multiplier is on offer");
    return;
  }
  TotalCoins = std::atoi(multiplierObj->name.c_str()) * 100;
  setText(engine().find("AchieveCoinText"), std::to_string(TotalCoins));
  start(SpawnCoins(0, true));
}

// Twenty coins, one after another, each carrying a twentieth of the payout.
Sequence GameManager::SpawnCoins(int cInt, bool isafterRV) {
  for (int i = 0; i < 20; ++i) {
    co_await wait(0.07);
    GameObject* parent = engine().find("SpawnedCoinParent");
    Vec3 at = parent ? parent->position() : Vec3{};
    if (GameObject* coin = engine().instantiate("Coin", at, 0, parent)) {
      if (auto* mover = coin->getComponent<CoinMover>()) {
        mover->target = ObjRef(engine().find("CoinSpawnTarget"));
        mover->val = TotalCoins / 20;
      }
    }
    if (i == 19 && cInt == 0) {
      // Only a plain payout counts towards the next interstitial.
      canshowinter = !isafterRV;
      after(1.5 - kPopupOutLead, &GameManager::PopupOut);
      after(1.5, &GameManager::NextWait);
    }
  }
}

// The payout buttons act on whichever button the UI reports as pressed, so
// the popup may carry more than one of them.
void GameManager::Continue() {
  if (selectedBtn) return;
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  selectedBtn = ObjRef(EventSystem::selected());
  TotalCoins = 100;
  start(SpawnCoins(0, false));
}

void GameManager::GetCoinReward() {
  // Without a network the button only says so; this is checked even after a
  // payout has begun.
  if (!engine().app().networkReachable()) {
    clickVideo = ObjRef(EventSystem::selected());
    GameObject* alert = clickVideo ? clickVideo->child(2) : nullptr;
    if (!alert || alert->activeSelf()) return;
    alert->setActive(true);
    sound(&SoundManager::OnConectionError);
    haptic(&VibrationManager::OnTrueandFalse);
    after(1.2, &GameManager::ShowAlert);
    return;
  }
  if (selectedBtn) return;
  sound(&SoundManager::onButtonTap);
  haptic(&VibrationManager::OnButton);
  RewAdBtn = ObjRef(EventSystem::selected());
  isGetRVCoin = true;
  // A skip request that found no video must not ride along with the payout.
  isskipvideo = false;
  if (Admob::Instance()) Admob::Instance()->ShowVideoReward();
}

void GameManager::StoneCreator() {
  if (LavaObjs.size() == alllava.size()) start(DestroyLava());
}

Sequence GameManager::DestroyLava() {
  // The count is read on every step: lava turning meanwhile is cleared too.
  for (size_t i = 0; i < LavaObjs.size(); ++i) {
    GameObject* lava = LavaObjs[i].get();
    // Only three in ten get a puff: a whole pile of smoke would cost a frame.
    if (Random::range(0, 10) >= 7 && lava) {
      if (GameObject* smoke = engine().instantiate("Smoke", lava->position())) {
        smoke->setLocalScale({0.33f, 0.33f});
        engine().destroy(smoke, 1.5);
      }
    }
    engine().destroy(lava);
    co_await nextFrame();
  }
}

void GameManager::describe(Describe<GameManager>& d) {
  d.field("ClearParticals", &GameManager::ClearParticals)
      .field("LevelClearPopup", &GameManager::LevelClearPopup)
      .field("LevelFailedPopup", &GameManager::LevelFailedPopup)
      .field("FailedAnim", &GameManager::FailedAnim)
      .field("AllLevelClear", &GameManager::AllLevelClear)
      .field("SkipBtn", &GameManager::SkipBtn)
      .field("skipnon", &GameManager::skipnon)
      .field("skipoff", &GameManager::skipoff)
      .field("selectedBtn", &GameManager::selectedBtn)
      .field("RewAdBtn", &GameManager::RewAdBtn)
      .field("clickVideo", &GameManager::clickVideo)
      .method("OnLevelClear", &GameManager::OnLevelClear)
      .method("OnLevelFailed", &GameManager::OnLevelFailed)
      .method("NextWait", &GameManager::NextWait)
      .method("LevelUIRety", &GameManager::LevelUIRety)
      .method("GamePopupRety", &GameManager::GamePopupRety)
      .method("Home", &GameManager::Home)
      .method("LevelSkip", &GameManager::LevelSkip)
      .method("AfterSkipVideo", &GameManager::AfterSkipVideo)
      .method("Continue", &GameManager::Continue)
      .method("GetCoinReward", &GameManager::GetCoinReward)
      .method("ShowAlert", &GameManager::ShowAlert)
      .method("AfterCoinRW", &GameManager::AfterCoinRW);
}

PF_COMPONENT(GameManager);

}  // namespace pf
