/*
 * Sound is kept as a table of voices, and the SDL_mixer device is made to follow that table. Play
 * only books a channel, a play record and a fresh voice; LateFrame later syncs the sources, starts
 * the fresh voices, moves the clocks on and retires what has ended. channels_, channelVoice_ and
 * voices_ describe the same channels and have to change together, which End does for a stop and
 * Play does itself for a steal. Without a device the same bookkeeping runs and the clocks alone
 * end voices.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioMixer::AudioMixer(Engine& engine, ChannelAllocator::Layout layout) : engine_(engine), channels_(layout) {
  scene_ = engine.resources.sceneCount();
  channelVoice_.assign(static_cast<size_t>(channels_.total()), 0);
  if (engine.headless()) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(Log::Str("audio: no device (", SDL_GetError(), "); playing silently"));
    return;
  }
  // Set before the device is opened, so that the destructor also quits the subsystem when
  // Mix_OpenAudio fails.
  audioInit_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Quitting the subsystem here would wait about 100 ms on ALSA's hotplug
    // thread before the first frame: the destructor does it instead.
    Log::Warning(Log::Str("audio: Mix_OpenAudio failed (", Mix_GetError(), "); playing silently"));
    return;
  }
  Mix_AllocateChannels(channels_.total());
  for (int g = 0; g < kAudioGroupCount; ++g) {
    const auto group = static_cast<AudioGroup>(g);
    if (channels_.count(group) > 0)
      Mix_GroupChannels(channels_.first(group), channels_.first(group) + channels_.count(group) - 1, g);
  }
  device_ = true;
}

AudioMixer::~AudioMixer() {
  // Playback is halted before the music and chunks it reads are freed, and both are freed before
  // the device closes. The caches may hold null for files that failed to load.
  if (device_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, music] : streams_)
      if (music) Mix_FreeMusic(music);
    for (auto& [file, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A null result is cached as well, so a file that will not open is tried and warned about once;
// DevicePlay then falls back to Chunk.
Mix_Music* AudioMixer::Stream(const AudioClip& clip) {
  auto it = streams_.find(clip.file);
  if (it != streams_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(clip.file.c_str());
  if (!m) Log::Warning(Log::Str("audio: cannot open ", clip.file, " for streaming: ", Mix_GetError()));
  streams_[clip.file] = m;
  return m;
}

// Silences the device side only; the caller still has to clear the voice and channel entries. A
// streamed voice holds a channel number too, but sounds on the music stream, so that is what gets
// halted.
void AudioMixer::DeviceHalt(VoiceId id, const Voice& v) {
  if (!device_) return;
  if (v.streamed) {
    if (streaming_ == id) {
      Mix_HaltMusic();
      streaming_ = 0;
    }
  } else if (v.channel >= 0) {
    Mix_HaltChannel(v.channel);
  }
}

Mix_Chunk* AudioMixer::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
  if (!c) Log::Warning(Log::Str("audio: cannot decode ", clip.file, ": ", Mix_GetError()));
  chunks_[clip.file] = c;  // a failure is remembered too: no retry every hit
  return c;
}

void AudioMixer::DevicePlay(VoiceId id, Voice& v) {
  if (!device_ || v.channel < 0) return;
  // Music streams from its file: no decoding of the whole piece before it starts.
  if (v.group == AudioGroup::Music && (streaming_ == 0 || streaming_ == id)) {
    if (Mix_Music* m = Stream(*v.clip)) {
      Mix_VolumeMusic(MixVolume(Heard(v)));
      v.deviceLoop = v.loop;
      v.streamed = true;
      streaming_ = id;
      // The two play calls count differently: Mix_PlayMusic takes the number of passes (1 is
      // once), Mix_PlayChannel the number of repeats (0 is once). -1 loops in both.
      if (Mix_PlayMusic(m, v.loop ? -1 : 1) < 0)
        Log::Warning(Log::Str("audio: cannot play ", v.clip->path, ": ", Mix_GetError()));
      if (v.paused || focusPaused_) Mix_PauseMusic();
      return;
    }
  }
  Mix_Chunk* chunk = Chunk(*v.clip);
  if (!chunk) return;
  // A channel keeps its volume from one sound to the next, so it is set before each start.
  Mix_Volume(v.channel, MixVolume(Heard(v)));
  v.deviceLoop = v.loop;
  if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0)
    Log::Warning(Log::Str("audio: cannot play ", v.clip->path, ": ", Mix_GetError()));
  if (v.paused || focusPaused_) Mix_Pause(v.channel);
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

// Erases the voice, so `v` dangles afterwards. The id checks keep a voice from freeing a stream or
// channel that now belongs to another one. A streamed voice still gives back the channel it had
// reserved.
void AudioMixer::End(VoiceId id, Voice& v, bool halt) {
  if (v.streamed && streaming_ == id) {
    if (halt && device_) Mix_HaltMusic();
    streaming_ = 0;
  }
  if (v.channel >= 0 && channelVoice_[static_cast<size_t>(v.channel)] == id) {
    if (halt && device_ && !v.streamed) Mix_HaltChannel(v.channel);
    channelVoice_[static_cast<size_t>(v.channel)] = 0;
    channels_.Release(v.channel);
  }
  voices_.erase(id);
}

AudioMixer::VoiceId AudioMixer::Play(const AudioClip* clip, float volume, bool loop, AudioGroup group,
                                     std::string source, bool oneShot) {
  if (!clip) return 0;
  const ChannelAllocator::Pick pick = channels_.Acquire(group);
  if (pick.channel < 0) return 0;
  auto& slot = channelVoice_[static_cast<size_t>(pick.channel)];
  if (slot) {
    // Stolen: the oldest sound of the group gives way.
    if (const Voice* old = Find(slot))
      DeviceHalt(slot, *old);
    else if (device_)
      Mix_HaltChannel(pick.channel);
    // Erased directly rather than through End, which would release the channel that Acquire has
    // just handed to the new sound.
    voices_.erase(slot);
    slot = 0;
  }
  const VoiceId id = nextId_++;
  Voice v;
  v.clip = clip;
  v.channel = pick.channel;
  v.volume = volume;
  v.loop = loop;
  v.group = group;
  // For a single pass this is the clip's length; a clip of length 0 is therefore retired by the
  // first LateFrame.
  v.endAt = loop ? kForever : clip->length;
  v.record = playedBase_ + played_.size();
  played_.push_back({clip->path, engine_.time.unscaledTime, engine_.time.frameCount, Heard(v),
                     loop, oneShot, std::move(source), group, pick.channel, pick.stolen});
  if (played_.size() > kMaxPlayed) {
    // A long game would grow the record without end: keep the newer half.
    played_.erase(played_.begin(), played_.begin() + kMaxPlayed / 2);
    // Voices hold absolute record numbers, so the base grows by the number dropped. On the 8193rd
    // start 4096 entries go, and record 8192 is then found at index 8192 - 4096 = 4096, the last
    // one.
    playedBase_ += kMaxPlayed / 2;
  }
  slot = id;
  voices_[id] = v;  // the device starts it in LateFrame, with the frame's last settings
  return id;
}

void AudioMixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) End(id, *v, true);
  if (id == music_) music_ = 0;
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  Voice* v = Find(id);
  if (!v || v->paused == paused) return;
  v->paused = paused;
  // While the focus is away only the flag changes; LateFrame resumes the voices not marked paused
  // when it returns.
  if (device_ && !focusPaused_) {
    if (v->streamed)
      paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    else
      paused ? Mix_Pause(v->channel) : Mix_Resume(v->channel);
  }
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  Voice* v = Find(id);
  if (!v || v->volume == volume) return;
  v->volume = volume;
  // Only a fresh voice rewrites its record, so later fades leave the starting volume as it was
  // logged.
  if (v->fresh && v->record >= playedBase_) played_[v->record - playedBase_].volume = Heard(*v);
  DeviceVolume(*v);
}

// A fresh voice is skipped because DevicePlay sets its volume when it starts. The streamed branch
// needs no such test, since only DevicePlay sets `streamed`.
void AudioMixer::DeviceVolume(const Voice& v) {
  if (device_ && v.streamed)
    Mix_VolumeMusic(MixVolume(Heard(v)));
  else if (device_ && !v.fresh)
    Mix_Volume(v.channel, MixVolume(Heard(v)));
}

float AudioMixer::Heard(const Voice& v) const {
  return std::clamp(v.volume, 0.0f, 1.0f) * groupVolume_[static_cast<size_t>(v.group)];
}

void AudioMixer::SetGroupVolume(AudioGroup g, float volume) {
  float& mine = groupVolume_[static_cast<size_t>(g)];
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (mine == volume) return;
  mine = volume;
  for (auto& [id, v] : voices_)
    if (v.group == g) DeviceVolume(v);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  Voice* v = Find(id);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  if (v->fresh && v->record >= playedBase_) played_[v->record - playedBase_].loop = loop;
  const double len = v->clip->length;
  // Off: the pass under way is the last one.
  v->endAt = loop ? kForever : (len > 0 ? (std::floor(v->elapsed / len) + 1) * len : 0);
  // A stream cannot be told to stop after this pass: its voice ends it at endAt.
  if (device_ && !v->fresh && !loop && v->deviceLoop && !v->streamed) {
    Mix_ExpireChannel(v->channel, static_cast<int>((v->endAt - v->elapsed) * 1000));
    v->deviceLoop = false;
  }
}

bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

bool AudioMixer::IsPaused(VoiceId id) const {
  const Voice* v = Find(id);
  return v && v->paused;
}

float AudioMixer::Time(VoiceId id) const {
  const Voice* v = Find(id);
  if (!v) return 0;
  const double len = v->clip->length;
  // `elapsed` runs on across passes, so 5 s into a looping 2 s clip reads as 1 s.
  return static_cast<float>(len > 0 ? std::fmod(v->elapsed, len) : 0);
}

void AudioMixer::PlayMusic(const AudioClip* clip, bool loop, float volume) {
  // Stopping first frees the music stream, if the old piece held it, for the new one.
  Stop(music_);
  music_ = Play(clip, volume, loop, AudioGroup::Music);
}

void AudioMixer::StopMusic() { Stop(music_); }

void AudioMixer::Register(AudioSource& source) { sources_.emplace_back(&source); }

void AudioMixer::ReleaseUnused() {
  auto playing = [&](const std::string& file) {
    return std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v.second.clip->file == file; });
  };
  auto drop = [&](auto& cache, auto free) {
    for (auto it = cache.begin(); it != cache.end();) {
      // Both tests are needed: a voice can outlive the scene that loaded its clip, and its data
      // must not be freed under it. Dropping a cached null lets that file be tried again.
      if (!engine_.resources.InUse(it->first) && !playing(it->first)) {
        if (it->second) free(it->second);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  drop(chunks_, [](Mix_Chunk* c) { Mix_FreeChunk(c); });
  drop(streams_, [](Mix_Music* m) { Mix_FreeMusic(m); });
}

void AudioMixer::LateFrame() {
  if (engine_.resources.sceneCount() != scene_) {
    scene_ = engine_.resources.sceneCount();
    if (device_) ReleaseUnused();
  }
  const bool pause = !engine_.hasFocus;
  if (pause != focusPaused_) {
    focusPaused_ = pause;
    if (device_) {
      if (pause) {
        Mix_Pause(-1);
        Mix_PauseMusic();
      } else {
        for (auto& [id, v] : voices_)
          if (!v.paused) v.streamed ? Mix_ResumeMusic() : Mix_Resume(v.channel);
      }
    }
  }

  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  // Runs before the voices are started below, so fresh ones begin with the fields their sources
  // ended the frame with.
  for (auto& s : sources_) s->Sync(*this);

  const double dt = engine_.time.unscaledDeltaTime;
  std::vector<VoiceId> ended;
  for (auto& [id, v] : voices_) {
    // A fresh voice gets no time, as this frame passed before it began to sound.
    if (!focusPaused_ && !v.paused && !v.fresh) v.elapsed += dt;
    bool over = v.elapsed >= v.endAt;
    if (v.fresh) {
      DevicePlay(id, v);
    } else if (device_ && !v.paused && !focusPaused_ &&
               (v.streamed ? (streaming_ == id && Mix_PlayingMusic()) : Mix_Playing(v.channel)) == 0) {
      // A looping clip that failed to load also lands here each frame; the cached null keeps it
      // from being read again.
      if (v.loop)
        DevicePlay(id, v);  // looping was turned on after a one-pass start
      else
        over = true;
    }
    if (over) ended.push_back(id);
    v.fresh = false;
  }
  // End erases from voices_, which would break the loop above, so the ended ids are collected
  // first.
  for (VoiceId id : ended)
    if (Voice* v = Find(id)) End(id, *v, true);
  if (music_ && !Find(music_)) music_ = 0;
}

void PlayClipAtPoint(Engine& engine, const AudioClip* clip, Vector3 /*position*/, float volume) {
  // The voice id is dropped, so the caller cannot stop or change this sound later.
  engine.service<AudioMixer>().Play(clip, volume, false, AudioGroup::Effect, {}, true);
}

}  // namespace engine
