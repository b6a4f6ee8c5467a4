#include "engine/MixerAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Content.h"
#include "engine/Synth.h"
#include "engine/Trace.h"

namespace pf {

namespace {
constexpr int kFirstChannels = 16;
using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point t) {
  return std::chrono::duration<double>(SteadyClock::now() - t).count();
}
}  // namespace

// Every clip of the content, synthesized one after another in the order of
// `queue`, by worker threads or in slices on the caller's thread.
struct MixerAudio::Bank {
  enum class State { Queued, Rendering, Finished, Collected };
  struct Clip {
    std::string name;
    const Json* recipe = nullptr;
    State state = State::Queued;
    std::vector<uint8_t> samples;  // in the device's format
    std::string error;             // it cannot be synthesized
  };

  std::vector<Clip> clips;
  std::unordered_map<std::string, size_t> byName;
  std::vector<size_t> queue;     // clips by the order they are rendered in
  size_t next = 0;               // the first of `queue` not taken yet
  std::vector<size_t> finished;  // rendered (or failed), not yet handed to the mixer
  size_t unfinished = 0;
  // The device's format.
  int freq = Synth::kRate;
  Uint16 format = AUDIO_S16SYS;
  int channels = 1;

  std::mutex m;
  std::condition_variable allDone;
  std::atomic<bool> stopping{false};
  std::vector<std::thread> workers;
  // Synthesis::OnUpdate: the clip being rendered a slice at a time.
  size_t current = size_t(-1);
  std::unique_ptr<SynthJob> job;

  Bank(const Content& content, int freq_, Uint16 format_, int channels_)
      : freq(freq_), format(format_), channels(channels_) {
    for (const std::string& name : content.resourceNames("clip"))
      if (const Json* r = content.resource("clip", name)) {
        byName[name] = clips.size();
        clips.push_back({name, r, State::Queued, {}, {}});
      }
    // The short clips (taps, pulls, pops) are ready soonest; the long ones
    // (the music) come last unless asked for.
    auto lengthOf = [](const Json* r) {
      return r->contains("length") && (*r)["length"].is_number() ? (*r)["length"].get<double>() : 0.0;
    };
    for (size_t i = 0; i < clips.size(); ++i) queue.push_back(i);
    std::stable_sort(queue.begin(), queue.end(),
                     [&](size_t a, size_t b) { return lengthOf(clips[a].recipe) < lengthOf(clips[b].recipe); });
    unfinished = clips.size();
  }

  ~Bank() {
    stopping = true;
    for (auto& t : workers) t.join();
  }

  void startWorkers(unsigned n) {
    for (unsigned w = 0; w < n; ++w)
      workers.emplace_back([this] {
        for (size_t i; take(i);) render(i);
      });
  }

  // The next clip to render, taken; false when none is left.
  bool take(size_t& i) {
    std::lock_guard lock(m);
    if (stopping) return false;
    while (next < queue.size()) {
      i = queue[next++];
      if (clips[i].state == State::Queued) {
        clips[i].state = State::Rendering;
        return true;
      }
    }
    return false;
  }

  // A clip asked for before it is ready is rendered next.
  void hurry(const std::string& name) {
    std::lock_guard lock(m);
    auto it = byName.find(name);
    if (it == byName.end() || clips[it->second].state != State::Queued) return;
    auto at = std::find(queue.begin() + long(next), queue.end(), it->second);
    if (at != queue.end()) std::rotate(queue.begin() + long(next), at, at + 1);
  }

  bool pending(const std::string& name) {
    std::lock_guard lock(m);
    auto it = byName.find(name);
    return it != byName.end() && clips[it->second].state != State::Collected;
  }

  // Samples in the device's format.
  std::vector<uint8_t> toDevice(const std::vector<float>& mono) const {
    std::vector<int16_t> pcm = Synth::toPcm16(mono);
    std::vector<uint8_t> out(pcm.size() * 2);
    std::memcpy(out.data(), pcm.data(), out.size());
    if (freq == Synth::kRate && format == AUDIO_S16SYS && channels == 1) return out;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, Synth::kRate, format, Uint8(channels), freq) < 0)
      throw SynthError(std::string("cannot be converted for the sound device: ") + SDL_GetError());
    if (!cvt.needed) return out;
    std::vector<uint8_t> buf(out.size() * size_t(cvt.len_mult));
    std::memcpy(buf.data(), out.data(), out.size());
    cvt.buf = buf.data();
    cvt.len = int(out.size());
    if (SDL_ConvertAudio(&cvt) < 0)
      throw SynthError(std::string("cannot be converted for the sound device: ") + SDL_GetError());
    buf.resize(size_t(cvt.len_cvt));
    return buf;
  }

  void done(size_t i, std::vector<uint8_t> samples, std::string error) {
    std::lock_guard lock(m);
    clips[i].samples = std::move(samples);
    clips[i].error = std::move(error);
    clips[i].state = State::Finished;
    finished.push_back(i);
    if (--unfinished == 0) allDone.notify_all();
  }

  // A worker's whole clip, a slice at a time so that shutting down is quick.
  void render(size_t i) {
    try {
      SynthJob j(*clips[i].recipe);
      while (!j.step(SteadyClock::now() + std::chrono::milliseconds(10)))
        if (stopping) return;
      done(i, toDevice(j.take()), {});
    } catch (const SynthError& e) {
      done(i, {}, e.what());
    }
  }

  // Synthesis::OnUpdate: renders on this thread until `deadline`.
  void work(SteadyClock::time_point deadline) {
    do {
      if (!job) {
        if (!take(current)) return;
        try {
          job = std::make_unique<SynthJob>(*clips[current].recipe);
        } catch (const SynthError& e) {
          done(current, {}, e.what());
          continue;
        }
      }
      try {
        if (!job->step(deadline)) return;
        done(current, toDevice(job->take()), {});
      } catch (const SynthError& e) {
        done(current, {}, e.what());
      }
      job.reset();
    } while (SteadyClock::now() < deadline);
  }

  std::vector<size_t> collectFinished() {
    std::lock_guard lock(m);
    std::vector<size_t> out;
    out.swap(finished);
    for (size_t i : out) clips[i].state = State::Collected;
    return out;
  }

  bool complete() {
    std::lock_guard lock(m);
    return unfinished == 0;
  }

  void waitUntilComplete() {
    std::unique_lock lock(m);
    allDone.wait(lock, [&] { return unfinished == 0; });
  }
};

MixerAudio::MixerAudio(const Content& content, Synthesis how) : started_(SteadyClock::now()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::error(std::string("no sound device, the game plays silently: ") + SDL_GetError());
    return;
  }
  sdlAudio_ = true;
  // Every clip is mono: asked for so, the mixer holds half as many samples.
  if (Mix_OpenAudio(Synth::kRate, AUDIO_S16SYS, 1, 1024) != 0) {
    Log::error(std::string("no sound device, the game plays silently: ") + Mix_GetError());
    return;
  }
  open_ = true;
  channelVoice_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
  int freq = Synth::kRate, channels = 1;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&freq, &format, &channels);
  bank_ = std::make_unique<Bank>(content, freq, format, channels);
  if (how == Synthesis::Background) {
    // Beside the main thread, which must stay free for the frames; the
    // music takes longest on its own, so more would only hold more clips
    // half made at once.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    bank_->startWorkers(std::clamp(cores - 1, 1u, 2u));
  } else {
    onUpdate_ = true;
  }
}

MixerAudio::~MixerAudio() {
  if (open_) {
    bank_.reset();  // the workers stop first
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

bool MixerAudio::synthesisDone() const { return !open_ || synthSeconds_ > 0; }

bool MixerAudio::hasClip(const std::string& clip) const { return chunks_.count(clip) != 0; }

std::size_t MixerAudio::clipCount() const { return chunks_.size(); }

std::size_t MixerAudio::sampleBytes() const {
  std::size_t n = 0;
  for (auto& [name, chunk] : chunks_) n += chunk->alen;
  return n;
}

void MixerAudio::update() {
  if (!open_ || synthSeconds_ > 0) return;
  if (onUpdate_) bank_->work(SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                      std::chrono::duration<double>(budget_)));
  collect();
}

void MixerAudio::finishSynthesis() {
  if (!open_) return;
  if (onUpdate_) bank_->work(SteadyClock::time_point::max());
  else bank_->waitUntilComplete();
  collect();
}

void MixerAudio::collect() {
  for (size_t i : bank_->collectFinished()) {
    Bank::Clip& c = bank_->clips[i];
    if (!c.error.empty()) {
      Log::error("clip \"" + c.name + "\" cannot be synthesized: " + c.error);
      continue;
    }
    // The samples stay with the bank; the chunk only points at them.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(c.samples.data(), Uint32(c.samples.size()));
    if (!chunk) {
      Log::error("clip \"" + c.name + "\" cannot be loaded into the mixer: " + Mix_GetError());
      continue;
    }
    chunks_[c.name] = chunk;
  }
  // Sounds that waited for their clip, in the order of their voices.
  std::vector<int> voices;
  for (auto& [voice, w] : waiting_) voices.push_back(voice);
  std::sort(voices.begin(), voices.end());
  for (int voice : voices) {
    Waiting w = waiting_[voice];
    auto chunk = chunks_.find(w.clip);
    if (chunk == chunks_.end()) {
      if (!bank_->pending(w.clip)) waiting_.erase(voice);  // it could not be made: logged above
      continue;
    }
    waiting_.erase(voice);
    double late = secondsSince(w.since);
    bool plays = w.loop || late <= kLatestStart;
    if (!toldLate_[w.clip]) {
      toldLate_[w.clip] = true;
      char text[200];
      if (plays)
        std::snprintf(text, sizeof text, "sound \"%s\" starts %.2f s late: its clip was still being synthesized",
                      w.clip.c_str(), late);
      else
        std::snprintf(text, sizeof text, "sound \"%s\" is skipped: its clip was ready %.2f s after it was asked for",
                      w.clip.c_str(), late);
      Log::info(text);
    }
    if (!plays) continue;
    start(voice, w.clip, chunk->second, w.volume, w.loop);
    // Asked for before the pause, it waits for the pause to end like the others.
    if (paused_ && !w.duringPause)
      if (auto ch = voiceChannel_.find(voice); ch != voiceChannel_.end()) Mix_Pause(ch->second);
  }
  if (bank_->complete() && waiting_.empty() && synthSeconds_ == 0) synthSeconds_ = std::max(secondsSince(started_), 1e-9);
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

void MixerAudio::start(int voice, const std::string& clip, Mix_Chunk* chunk, float volume, bool loop) {
  int ch = channelFor(voice);
  Mix_HaltChannel(ch);
  Mix_Volume(ch, mixerVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::error("clip \"" + clip + "\" cannot be played: " + Mix_GetError());
    release(voice);
  }
}

void MixerAudio::play(int voice, const std::string& clip, float volume, bool loop) {
  if (!open_) return;
  auto chunk = chunks_.find(clip);
  if (chunk != chunks_.end()) {
    waiting_.erase(voice);
    start(voice, clip, chunk->second, volume, loop);
    return;
  }
  // The voice's old sound ends either way.
  stop(voice);
  if (bank_->pending(clip)) {
    waiting_[voice] = {clip, volume, loop, SteadyClock::now(), paused_};
    bank_->hurry(clip);
  }
}

void MixerAudio::stop(int voice) {
  if (!open_) return;
  waiting_.erase(voice);
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  release(voice);
}

void MixerAudio::setVolume(int voice, float volume) {
  if (!open_) return;
  if (auto w = waiting_.find(voice); w != waiting_.end()) w->second.volume = volume;
  if (auto it = voiceChannel_.find(voice); it != voiceChannel_.end()) Mix_Volume(it->second, mixerVolume(volume));
}

void MixerAudio::pauseAll(bool paused) {
  if (!open_) return;
  paused_ = paused;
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
