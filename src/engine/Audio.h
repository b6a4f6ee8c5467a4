#pragma once
// Audio sources (a component) over an audio backend. Clips are named sound
// recipes from content; their length is known without playing them, so a
// headless run knows when a source is busy exactly as the window build does.
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class AudioService {
 public:
  virtual ~AudioService() = default;
  // `voice` identifies one source; a new play on a voice replaces its sound.
  virtual void play(int voice, const std::string& clip, float volume, bool loop) {}
  virtual void stop(int voice) {}
  virtual void setVolume(int voice, float volume) {}
  // Holds every sounding voice (the music too) while the game is paused;
  // a voice started meanwhile (a button of the pause panel) still sounds.
  virtual void pauseAll(bool paused) {}
  // Once a frame, on the main thread (the engine calls it).
  virtual void update() {}
};

// Headless: nothing is heard; SoundManager traces what would be.
class RecordingAudio : public AudioService {};

// The length in seconds of a named clip (0 when there is no such clip).
double clipLength(const std::string& clip);
bool clipExists(const std::string& clip);

class AudioSource : public Component {
 public:
  ClipName clip;
  float volume = 1.f;
  bool loop = false;
  bool playOnStart = false;

  void play();
  void stop();
  bool isPlaying() const;
  double length() const { return clipLength(clip.name); }
  void setVolume(float v);

  void onStart() override;
  void onDestroy() override;
  static void describe(Describe<AudioSource>& d);

 private:
  int voice_ = 0;
  double startedAt_ = -1;
  bool playing_ = false;
};

}  // namespace pf
