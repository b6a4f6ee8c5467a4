#pragma once
// The frame around every level: resets the game flags when the level starts,
// offers the skip while a network is reachable, turns the level's decided
// clear or fail into its popup, advances the stored level number and loads
// the next scene.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"

namespace pf {

class GameManager : public Component {
 public:
  // Game flags: one set for the whole run, surviving scene loads.
  static inline GameFlag isLevelClear{"isLevelClear"};
  static inline GameFlag isLevelFailed{"isLevelFailed"};
  static inline GameFlag looponce{"looponce"};
  static inline GameFlag LoopOnce1{"LoopOnce1"};
  static inline GameFlag looponce3{"looponce3"};
  static inline GameFlag isbibss{"isbibss"};
  static inline GameFlag isbibss2{"isbibss2"};
  static inline GameFlag cantap{"cantap", true};
  static inline GameFlag isGetRVCoin{"isGetRVCoin"};
  static inline GameFlag isskipvideo{"isskipvideo"};

  ObjRef ClearParticals;
  ObjRef LevelClearPopup;
  ObjRef LevelFailedPopup;
  ObjRef FailedAnim;
  ObjRef AllLevelClear;
  ObjRef SkipBtn;
  SpriteName skipnon;
  SpriteName skipoff;
  int rndM = 0;
  ObjRef MultiRW;
  ObjRef multiplierObj;
  int TotalCoins = 0;
  bool canshowinter = false;
  ObjRef selectedBtn, RewAdBtn, clickVideo;
  std::vector<ObjRef> LavaObjs;
  std::vector<ObjRef> alllava;
  bool firstStoneBool = false;

  static GameManager* scene();
  // "clear", "fail" or "none": the one outcome of the level being played.
  static const std::string& outcome() { return outcome_; }
  // A fresh run in the same process starts undecided.
  static void resetRun() { outcome_ = "none"; }

  void OnLevelClear();
  void ClearPopWait();
  void OnLevelFailed();
  void NextWait();
  void LevelUIRety();
  void GamePopupRety();
  void Home();
  void LevelSkip();
  void AfterSkipVideo();
  void ShowAlert();
  void AfterCoinRW();
  Sequence SpawnCoins(int cInt, bool isafterRV);
  void Continue();
  void GetCoinReward();
  // Lava clean-up: once every lava particle of the level has turned to
  // stone, the lava goes, one particle a frame.
  void StoneCreator();
  Sequence DestroyLava();

  void onStart() override;
  void update() override;
  static void describe(Describe<GameManager>& d);

 private:
  static inline std::string outcome_ = "none";
  bool decide(const char* result);
  Sequence Fade();
  // The clear popup leaves this long before the next level comes.
  static constexpr double kPopupOutLead = 0.3;
  void PopupOut();
};

}  // namespace pf
