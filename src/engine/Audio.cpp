/*
 * Plays sources on numbered voices of the audio service, and tells whether a source is busy from
 * engine time and the clip's length, without asking the backend.
 */
#include "engine/Audio.h"

#include "engine/Content.h"
#include "engine/Engine.h"

namespace pf {

namespace {
int nextVoice = 1;
}

double clipLength(const std::string& clip) {
  if (clip.empty() || !Engine::exists()) return 0;
  const Json* j = Engine::get().content().resource("clip", clip);
  if (!j || !j->contains("length")) return 0;
  return (*j)["length"].get<double>();
}

bool clipExists(const std::string& clip) {
  return !clip.empty() && Engine::exists() && Engine::get().content().resource("clip", clip) != nullptr;
}

void AudioSource::play() {
  // The number is kept after the first play, so a replay replaces this source's own sound; 0 means
  // never played.
  if (!voice_) voice_ = nextVoice++;
  startedAt_ = engine().time();
  playing_ = clipExists(clip.name);
  if (playing_) engine().audio().play(voice_, clip.name, volume, loop);
}

void AudioSource::stop() {
  if (playing_) engine().audio().stop(voice_);
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // The margin counts a clip as ended when rounding leaves the elapsed time just short of its
  // length.
  return engine().time() - startedAt_ < length() - 1e-9;
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (voice_) engine().audio().setVolume(voice_, v);
}

void AudioSource::onStart() {
  if (playOnStart) play();
}

void AudioSource::onDestroy() {
  if (voice_ && Engine::exists()) engine().audio().stop(voice_);
}

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart);
}

PF_COMPONENT(AudioSource);

}  // namespace pf
