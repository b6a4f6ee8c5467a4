/*
 * The named sound calls end in PlayClip, which checks the stored switch and the clip before it
 * chooses a voice: the main source when idle, a temporary one when busy. Clips that tend to pile
 * up go through joinBurst first, which may raise the volume of a voice already sounding instead.
 * The two share bursts_: PlayClip records new voices there, joinBurst prunes and updates them.
 * onCreate has to run before any sound, since it sets up main_.
 */
#include "game/feedback/SoundManager.h"

#include <algorithm>
#include <cmath>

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
  // Also reached when aSource is set but carries no AudioSource. From here on main_ is not null,
  // and PlayClip relies on that when it takes main_ as its voice.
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
  bool piles = pilesUp(Clip);
  // Tried before a voice is chosen, because a joined call needs no source of its own and must not
  // start the clip again.
  if (piles && joinBurst(Clip, Vol, method)) return;
  bool busy = main_ && main_->isPlaying();
  Trace::emit("sound", {{"method", method}, {"clip", Clip.name}, {"volume", Trace::num(Vol)},
                        {"source", busy ? "temp" : "main"}});
  AudioSource* voice = main_;
  if (busy) {
    // The main source keeps its sound; this one gets a source of its own
    // that goes away when the clip has played.
    GameObject* tmp = engine().createObject("TempAudio", gameObject());
    voice = tmp->addComponent<AudioSource>();
    voice->playOnStart = false;
    voice->loop = false;
    engine().destroy(tmp, clipLength(Clip.name));
  }
  voice->clip = Clip;
  voice->volume = Vol;
  voice->play();
  // Vol is kept as the burst's base, so later calls scale from the volume this voice started at
  // and not from one already raised.
  if (piles) bursts_.push_back({Ref<AudioSource>(voice), Clip.name, engine().time(), Vol, 1});
}

bool SoundManager::pilesUp(const ClipName& clip) const {
  // Matched by clip name, so a clip passed straight to PlayClip piles up too if it shares its name
  // with one of these three. Unset fields are skipped.
  for (const ClipName* c : {&LavaMix, &WoodGround, &StoneHit})
    if (!c->name.empty() && c->name == clip.name) return true;
  return false;
}

bool SoundManager::joinBurst(const ClipName& clip, float vol, const char* method) {
  // Voices that have fallen silent, or moved on to another clip, are done.
  bursts_.erase(std::remove_if(bursts_.begin(), bursts_.end(),
                               [](const Burst& b) {
                                 // A temporary voice is destroyed after its clip, so its reference
                                 // may be empty. The main source is reused, so it may be playing a
                                 // different clip by now; comparing names catches that.
                                 AudioSource* v = b.voice.get();
                                 return !v || !v->isPlaying() || v->clip.name != b.clip;
                               }),
                bursts_.end());
  Burst* newest = nullptr;
  int sounding = 0;
  // New bursts are appended as they start, so the last match is the most recent one.
  for (Burst& b : bursts_)
    if (b.clip == clip.name) {
      ++sounding;
      newest = &b;
    }
  double now = engine().time();
  // With one voice started 0.05 s ago the call joins it. At 0.2 s, one or two sounding voices let
  // a new one start, while three make the call join the newest.
  if (!newest || (now - newest->started >= kBurstWindow && sounding < kBurstVoices)) return false;
  // n like sounds together are about the square root of n times as loud.
  ++newest->calls;
  // From a base of 0.5, two calls give about 0.71 and four give 1, where the cap holds. A base of
  // 1 cannot get louder. The joining call's own vol is only traced.
  newest->voice->setVolume(std::min(1.f, newest->base * std::sqrt(float(newest->calls))));
  Trace::emit("sound", {{"method", method}, {"clip", clip.name}, {"volume", Trace::num(vol)},
                        {"source", "burst"}, {"burst", newest->calls}});
  return true;
}

void SoundManager::playRandom(const std::vector<ClipName>& list, const char* method) {
  // Checked before the draw, since an empty list has no valid index.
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
