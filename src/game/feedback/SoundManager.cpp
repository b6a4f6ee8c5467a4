#include "game/feedback/SoundManager.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Trace.h"

namespace pf {

SoundManager* SoundManager::scene() { return engine().findObjectOfType<SoundManager>(); }

void SoundManager::onCreate() {
  // First-run defaults of the switches. Only the emptiness of "ads" is ever
  // tested, so a switch the player turned off later stays off.
  Prefs& p = engine().prefs();
  if (p.getString("ads").empty()) {
    p.setString("ads", "defaults-written");
    for (const char* key : {"Sound", "Music", "Haptic"})
      if (p.getInt(key) == 0) p.setInt(key, 1);
  }
  if (aSource) main_ = aSource->getComponent<AudioSource>();
  if (!main_) {
    main_ = gameObject()->addComponent<AudioSource>();
    main_->loop = false;
    main_->playOnStart = false;
    main_->volume = 1;
  }
}

void SoundManager::PlayClip(const ClipName& Clip, float Vol, const char* method) {
  if (engine().prefs().getInt("Sound") != 1) return;
  if (Clip.name.empty() || !clipExists(Clip.name)) {
    Log::error(std::string("SoundManager.") + method + ": no clip to play");
    return;
  }
  bool busy = main_ && main_->isPlaying();
  Trace::emit("sound", {{"method", method}, {"clip", Clip.name}, {"volume", Trace::num(Vol)},
                        {"source", busy ? "temp" : "main"}});
  if (busy) {
    // The main source keeps its sound; this one gets a source of its own
    // that goes away when the clip has played.
    GameObject* tmp = engine().createObject("TempAudio", gameObject());
    auto* src = tmp->addComponent<AudioSource>();
    src->playOnStart = false;
    src->loop = false;
    src->volume = Vol;
    src->clip = Clip;
    src->play();
    engine().destroy(tmp, clipLength(Clip.name));
    return;
  }
  main_->clip = Clip;
  main_->volume = Vol;
  main_->play();
}

void SoundManager::playRandom(const std::vector<ClipName>& list, const char* method) {
  if (list.empty()) {
    Log::error(std::string("SoundManager.") + method + ": the clip list is empty");
    return;
  }
  PlayClip(list[size_t(Random::range(0, int(list.size())))], 0.5f, method);
}

void SoundManager::describe(Describe<SoundManager>& d) {
  d.field("aSource", &SoundManager::aSource)
      .field("buttonClip", &SoundManager::buttonClip)
      .field("LevelClearClip", &SoundManager::LevelClearClip)
      .field("LoseLevel", &SoundManager::LoseLevel)
      .field("Positive", &SoundManager::Positive)
      .field("CoinCollect", &SoundManager::CoinCollect)
      .field("Pullpin", &SoundManager::Pullpin)
      .field("Dog", &SoundManager::Dog)
      .field("DogDeth", &SoundManager::DogDeth)
      .field("FoxDeth", &SoundManager::FoxDeth)
      .field("Fox", &SoundManager::Fox)
      .field("Grass", &SoundManager::Grass)
      .field("LavaMix", &SoundManager::LavaMix)
      .field("Bubble", &SoundManager::Bubble)
      .field("BubbleLava", &SoundManager::BubbleLava)
      .field("Exp", &SoundManager::Exp)
      .field("LionAtteck", &SoundManager::LionAtteck)
      .field("LionDath", &SoundManager::LionDath)
      .field("WoodGround", &SoundManager::WoodGround)
      .field("StoneHit", &SoundManager::StoneHit)
      .field("Snake", &SoundManager::Snake)
      .field("Monster", &SoundManager::Monster)
      .field("Scrop", &SoundManager::Scrop)
      .field("Man", &SoundManager::Man)
      .field("MetalHit", &SoundManager::MetalHit)
      .field("ConnectionError", &SoundManager::ConnectionError)
      .field("MixSheepClips", &SoundManager::MixSheepClips)
      .field("SmallSheepClips", &SoundManager::SmallSheepClips)
      .method("onButtonTap", &SoundManager::onButtonTap);
}

PF_COMPONENT(SoundManager);

}  // namespace pf
