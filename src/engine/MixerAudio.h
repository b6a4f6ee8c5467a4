#pragma once
// The window build's audio: every clip of the content synthesized and played
// through SDL2_mixer, one mixer channel per sounding voice. Without a sound
// device it logs one error line and stays silent; the game plays on.
//
// Start-up does not wait for the sound: clips are synthesized after the
// device opens, in the background (worker threads) or a slice at a time in
// each update() on the main thread, shortest first and any clip asked for
// before the others. A sound asked for before its clip is ready plays when
// the clip is ready (a loop always, a one-shot if it is not too late) or is
// skipped; either is logged once for that clip. Clips are kept in the
// mixer's own sample format at the device's channel count.
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace pf {

class Content;

class MixerAudio : public AudioService {
 public:
  enum class Synthesis {
    Background,  // worker threads
    OnUpdate,    // a slice of each update() on the calling thread, for builds without threads
  };
#ifdef __EMSCRIPTEN__
  static constexpr Synthesis kDefaultSynthesis = Synthesis::OnUpdate;  // a page has no threads
#else
  static constexpr Synthesis kDefaultSynthesis = Synthesis::Background;
#endif
  // A one-shot whose clip is ready later than this after it was asked for is skipped.
  static constexpr double kLatestStart = 0.25;

  // Opens the sound device and starts synthesizing every clip of `content`
  // (which must outlive this). A clip whose recipe cannot be rendered is
  // logged and left silent.
  explicit MixerAudio(const Content& content, Synthesis how = kDefaultSynthesis);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(int voice, const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void pauseAll(bool paused) override;
  // Once a frame: hands finished clips to the mixer and starts the sounds
  // that waited for them; with Synthesis::OnUpdate, synthesizes first for up
  // to the budget.
  void update() override;
  void setSynthesisBudget(double seconds) { budget_ = seconds; }
  // Synthesizes here until every clip is ready (tools and tests).
  void finishSynthesis();
  bool synthesisDone() const;

  // The device is open and sounds can be heard.
  bool ready() const { return open_; }
  // The clip is synthesized and in the mixer.
  bool hasClip(const std::string& clip) const;
  std::size_t clipCount() const;
  // Wall-clock seconds from the start until the last clip was ready (0 before).
  double synthesisSeconds() const { return synthSeconds_; }
  // Bytes of samples the mixer holds.
  std::size_t sampleBytes() const;
  // Whether the voice's sound is still being mixed.
  bool isPlaying(int voice) const;
  // Whether the voice's sound is held by a pause.
  bool isHeld(int voice) const;
  int channelCount() const { return int(channelVoice_.size()); }
  // A source volume (0 to 1) as a mixer volume (0 to 128).
  static int mixerVolume(float volume);

 private:
  struct Bank;  // the clips and their synthesis
  struct Waiting {
    std::string clip;
    float volume;
    bool loop;
    std::chrono::steady_clock::time_point since;
    bool duringPause;  // asked for while the game was paused: it sounds anyway
  };
  bool sdlAudio_ = false;
  bool open_ = false;
  bool onUpdate_ = false;
  bool paused_ = false;
  double budget_ = 0.004;
  double synthSeconds_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::unique_ptr<Bank> bank_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<int, Waiting> waiting_;  // by voice
  std::unordered_map<std::string, bool> toldLate_;  // clips whose late sound was logged
  std::unordered_map<int, int> voiceChannel_;
  std::vector<int> channelVoice_;  // 0: no voice holds the channel

  void collect();
  void start(int voice, const std::string& clip, Mix_Chunk* chunk, float volume, bool loop);
  int channelFor(int voice);
  void release(int voice);
};

}  // namespace pf
