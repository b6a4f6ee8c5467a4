#include "engine/MixerAudio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Content.h"
#include "engine/Synth.h"
#include "engine/Trace.h"

namespace pf {

namespace {
constexpr int kFirstChannels = 16;
}

MixerAudio::MixerAudio(const Content& content) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::error(std::string("no sound device, the game plays silently: ") + SDL_GetError());
    return;
  }
  sdlAudio_ = true;
  if (Mix_OpenAudio(Synth::kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::error(std::string("no sound device, the game plays silently: ") + Mix_GetError());
    return;
  }
  open_ = true;
  channelVoice_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);

  auto t0 = std::chrono::steady_clock::now();
  // Clips are independent, so they render side by side; the longest (the
  // music) starts first so it does not finish last on its own.
  struct Job {
    std::string name;
    const Json* recipe;
    std::vector<uint8_t> wav;
    std::string error;
  };
  std::vector<Job> jobs;
  for (const std::string& name : content.resourceNames("clip"))
    if (const Json* r = content.resource("clip", name)) jobs.push_back({name, r, {}, {}});
  auto lengthOf = [](const Json* r) { return r->contains("length") && (*r)["length"].is_number() ? (*r)["length"].get<double>() : 0.0; };
  std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return lengthOf(a.recipe) > lengthOf(b.recipe); });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      try {
        jobs[i].wav = Synth::toWav(Synth::render(*jobs[i].recipe));
      } catch (const SynthError& e) {
        jobs[i].error = e.what();
      }
    }
  };
#ifdef __EMSCRIPTEN__
  // A page has no threads: the clips render one after another before the first frame.
  const unsigned workers = 1;
#else
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
  std::vector<std::thread> pool;
  for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  for (Job& job : jobs) {
    if (!job.error.empty()) {
      Log::error("clip \"" + job.name + "\" cannot be synthesized: " + job.error);
      continue;
    }
    // Loading it as a WAV image lets the mixer convert it to whatever
    // format the device was opened with.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(job.wav.data(), int(job.wav.size())), 1);
    if (!chunk) {
      Log::error("clip \"" + job.name + "\" cannot be loaded into the mixer: " + Mix_GetError());
      continue;
    }
    chunks_[job.name] = chunk;
  }
  synthSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::mixerVolume(float volume) {
  if (!(volume > 0)) return 0;
  return int(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

int MixerAudio::channelFor(int voice) {
  if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) return it->second;
  int ch = -1;
  for (int i = 0; i < int(channelVoice_.size()) && ch < 0; ++i)
    if (channelVoice_[i] == 0 || !Mix_Playing(i)) ch = i;
  if (ch < 0) {
    // Every channel sounds: overlapping temporary sources need more.
    ch = int(channelVoice_.size());
    channelVoice_.resize(std::size_t(Mix_AllocateChannels(int(channelVoice_.size()) * 2)), 0);
  }
  // A finished sound's voice gives its channel up.
  if (channelVoice_[ch] != 0) voiceChannel_.erase(channelVoice_[ch]);
  channelVoice_[ch] = voice;
  voiceChannel_[voice] = ch;
  return ch;
}

void MixerAudio::release(int voice) {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  channelVoice_[it->second] = 0;
  voiceChannel_.erase(it);
}

void MixerAudio::play(int voice, const std::string& clip, float volume, bool loop) {
  if (!open_) return;
  auto chunk = chunks_.find(clip);
  if (chunk == chunks_.end()) {
    stop(voice);
    return;
  }
  int ch = channelFor(voice);
  Mix_HaltChannel(ch);
  Mix_Volume(ch, mixerVolume(volume));
  if (Mix_PlayChannel(ch, chunk->second, loop ? -1 : 0) < 0) {
    Log::error("clip \"" + clip + "\" cannot be played: " + Mix_GetError());
    release(voice);
  }
}

void MixerAudio::stop(int voice) {
  if (!open_) return;
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  release(voice);
}

void MixerAudio::setVolume(int voice, float volume) {
  if (!open_) return;
  if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) Mix_Volume(it->second, mixerVolume(volume));
}

void MixerAudio::pauseAll(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

bool MixerAudio::isHeld(int voice) const {
  if (!open_) return false;
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Paused(it->second);
}

bool MixerAudio::isPlaying(int voice) const {
  if (!open_) return false;
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Playing(it->second);
}

}  // namespace pf
