#pragma once
// The window build's audio: every clip of the content synthesized at
// start-up and played through SDL2_mixer, one mixer channel per sounding
// voice. Without a sound device it logs one error line and stays silent; the
// game plays on.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace pf {

class Content;

class MixerAudio : public AudioService {
 public:
  // Opens the sound device, then synthesizes every clip of `content`. A clip
  // whose recipe cannot be rendered is logged and left silent.
  explicit MixerAudio(const Content& content);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(int voice, const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void pauseAll(bool paused) override;

  // The device is open and sounds can be heard.
  bool ready() const { return open_; }
  bool hasClip(const std::string& clip) const { return chunks_.count(clip) != 0; }
  std::size_t clipCount() const { return chunks_.size(); }
  // Wall-clock seconds the start-up synthesis took.
  double synthesisSeconds() const { return synthSeconds_; }
  // Whether the voice's sound is still being mixed.
  bool isPlaying(int voice) const;
  // Whether the voice's sound is held by a pause.
  bool isHeld(int voice) const;
  int channelCount() const { return int(channelVoice_.size()); }
  // A source volume (0 to 1) as a mixer volume (0 to 128).
  static int mixerVolume(float volume);

 private:
  bool sdlAudio_ = false;
  bool open_ = false;
  double synthSeconds_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<int, int> voiceChannel_;
  std::vector<int> channelVoice_;  // 0: no voice holds the channel

  int channelFor(int voice);
  void release(int voice);
};

}  // namespace pf
