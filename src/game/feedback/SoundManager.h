#pragma once
// Every sound effect of the game plays through the scene's one SoundManager,
// at the fixed volume of the method that names it. Sound obeys the stored
// "Sound" switch; the music is not played here.
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class SoundManager : public Component {
 public:
  ObjRef aSource;  // object carrying the main AudioSource; made at creation when unset
  ClipName buttonClip, LevelClearClip, LoseLevel, Positive, CoinCollect, Pullpin, Dog, DogDeth, FoxDeth, Fox,
      Grass, LavaMix, Bubble, BubbleLava, Exp, LionAtteck, LionDath, WoodGround, StoneHit, Snake, Monster, Scrop, Man,
      MetalHit, ConnectionError;
  std::vector<ClipName> MixSheepClips;
  std::vector<ClipName> SmallSheepClips;

  static SoundManager* scene();  // the scene's one instance, or nullptr

  void PlayClip(const ClipName& Clip, float Vol) { PlayClip(Clip, Vol, "PlayClip"); }
  void PlayClip(const ClipName& Clip, float Vol, const char* method);

  void onButtonTap() { PlayClip(buttonClip, 1, "onButtonTap"); }
  void onLevelClear() { PlayClip(LevelClearClip, 1, "onLevelClear"); }
  void OnLoseLevel() { PlayClip(LoseLevel, 1, "OnLoseLevel"); }
  void OnPositive() { PlayClip(Positive, 1, "OnPositive"); }
  void OnCoinCollect() { PlayClip(CoinCollect, 1, "OnCoinCollect"); }
  void OnPullpin() { PlayClip(Pullpin, 1, "OnPullpin"); }
  void OnDog() { PlayClip(Dog, 1, "OnDog"); }
  void OnDogDeth() { PlayClip(DogDeth, 1, "OnDogDeth"); }
  void OnFoxDeth() { PlayClip(FoxDeth, 1, "OnFoxDeth"); }
  void OnGrass() { PlayClip(Grass, 0.7f, "OnGrass"); }
  void OnLavaMix() { PlayClip(LavaMix, 0.5f, "OnLavaMix"); }
  void OnBubble() { PlayClip(Bubble, 0.3f, "OnBubble"); }
  void OnBubbleLaval() { PlayClip(BubbleLava, 0.3f, "OnBubbleLaval"); }
  void OnExp() { PlayClip(Exp, 0.5f, "OnExp"); }
  void OnLionAtteck() { PlayClip(LionAtteck, 0.4f, "OnLionAtteck"); }
  void OnLionDath() { PlayClip(LionDath, 1, "OnLionDath"); }
  void OnFox() { PlayClip(Fox, 0.5f, "OnFox"); }
  void OnGroundWood() { PlayClip(WoodGround, 0.5f, "OnGroundWood"); }
  void OnStoneHit() { PlayClip(StoneHit, 1, "OnStoneHit"); }
  void OnSnake() { PlayClip(Snake, 0.5f, "OnSnake"); }
  void OnMonster() { PlayClip(Monster, 0.5f, "OnMonster"); }
  void OnScropr() { PlayClip(Scrop, 0.5f, "OnScropr"); }
  void OnMan() { PlayClip(Man, 1, "OnMan"); }
  void OnMetalHit() { PlayClip(MetalHit, 0.5f, "OnMetalHit"); }
  void OnConectionError() { PlayClip(ConnectionError, 1, "OnConectionError"); }
  void PlayMixSheepClip() { playRandom(MixSheepClips, "PlayMixSheepClip"); }
  void PlaySmallSheepClip() { playRandom(SmallSheepClips, "PlaySmallSheepClip"); }

  void onCreate() override;
  static void describe(Describe<SoundManager>& d);

  // Sounds that many particles set off at once (water hissing away on stone,
  // grass landing on wood, stones striking) join the voice of the same clip
  // that started within this many seconds, or the newest one once this many
  // of them sound; the joined voice gets louder, as that many would.
  static constexpr double kBurstWindow = 0.12;
  static constexpr int kBurstVoices = 3;

 private:
  AudioSource* main_ = nullptr;
  struct Burst {
    Ref<AudioSource> voice;
    std::string clip;
    double started = 0;
    float base = 1;  // the volume its first sound asked for
    int calls = 1;
  };
  std::vector<Burst> bursts_;
  bool pilesUp(const ClipName& clip) const;
  // Adds the call to a sounding burst of its clip; false when it needs a voice.
  bool joinBurst(const ClipName& clip, float vol, const char* method);
  void playRandom(const std::vector<ClipName>& list, const char* method);
};

}  // namespace pf
