#pragma once
// The engine's audio (an EngineService: engine.service<engine::AudioMixer>()).
// Windowed, it opens the device (44100 Hz stereo, 32 channels in three groups,
// see ChannelAllocator) and plays clips decoded on first use and cached by
// file; music-group voices stream from their files through SDL_mixer's music
// API instead (one at a time: a second music voice while one streams is
// decoded as a chunk). Headless, or when the device will not open, it is silent but keeps
// the same books: every start is recorded (played()) and voices end when their
// clip's length has passed in real time, so tests can assert on what played.
//
// Voices run on real time: the time scale does not touch audio. While the
// window is in the background (engine.hasFocus false) everything pauses; the
// check is in LateFrame (phase 5, after the scene's systems). Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/ChannelAllocator.h"
#include "engine/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace engine {

class AudioSource;

/// One start of a clip, as recorded by the mixer.
struct PlayRecord {
  /// The clip's resource path.
  std::string clip;
  /// Real seconds since the engine started, and the frame.
  double time = 0;
  long frame = 0;
  /// Volume 0..1 as heard (source volume, one-shot scale, mute, the group's volume).
  float volume = 1;
  /// Looping as it stood at the end of the frame it started in.
  bool loop = false;
  bool oneShot = false;
  /// Path of the source's object; "" for PlayClipAtPoint and PlayMusic.
  std::string source;
  AudioGroup group = AudioGroup::Effect;
  int channel = -1;
  /// It took a busy channel, cutting the oldest sound of its group.
  bool stole = false;
};

class AudioMixer : public EngineService {
 public:
  using VoiceId = uint64_t;

  explicit AudioMixer(Engine& engine, ChannelAllocator::Layout layout = {});
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// No device: headless, or it would not open.
  bool silent() const { return !device_; }

  /// Starts `clip` on a channel of `group` and returns its voice (0 when the
  /// clip is null). Never fails for a full group: the oldest sound there stops.
  VoiceId Play(const AudioClip* clip, float volume, bool loop, AudioGroup group, std::string source = {},
               bool oneShot = false);
  void Stop(VoiceId v);
  void SetPaused(VoiceId v, bool paused);
  void SetVolume(VoiceId v, float volume);
  /// Scales every voice of a group, 0..1 (the player's music and sound
  /// volumes); playing voices follow at once. 1 at the start.
  void SetGroupVolume(AudioGroup g, float volume);
  float groupVolume(AudioGroup g) const { return groupVolume_[static_cast<size_t>(g)]; }
  /// Turning a loop off lets the current pass finish; turning it on keeps it going.
  void SetLoop(VoiceId v, bool loop);
  /// Started, not stopped, not ended (paused counts as playing).
  bool IsPlaying(VoiceId v) const;
  bool IsPaused(VoiceId v) const;
  /// Seconds into the clip's current pass.
  float Time(VoiceId v) const;

  /// Background music on the mixer's own voice (music group); replaces the
  /// music it played before. Sources marked as music are the other way.
  void PlayMusic(const AudioClip* clip, bool loop = true, float volume = 1);
  void StopMusic();
  bool musicPlaying() const { return IsPlaying(music_); }

  /// The starts so far, oldest first; only the newest few thousand are kept.
  const std::vector<PlayRecord>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  const ChannelAllocator& channels() const { return channels_; }
  bool pausedForFocus() const { return focusPaused_; }

  /// Sources report here so that changes to their fields reach their voices.
  void Register(AudioSource& source);

  /// Phase 5: after a scene change lets go of the decoded clips and open
  /// streams the new scene has not asked for and nothing plays (see
  /// Resources::InUse); follows the focus, syncs sources, retires ended voices.
  void LateFrame() override;
  /// Clips decoded and kept (with a device).
  size_t chunkCount() const { return chunks_.size(); }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    int channel = -1;
    double elapsed = 0;  // real seconds heard
    double endAt = 0;    // elapsed at which it ends (infinite while looping)
    bool fresh = true;  // started since the last LateFrame: nothing heard yet
    size_t record = 0;
    float volume = 1;
    bool loop = false;
    bool deviceLoop = false;  // how the device was told to play it
    bool paused = false;
    AudioGroup group = AudioGroup::Effect;
    bool streamed = false;  // on the music stream rather than its channel
  };
  Voice* Find(VoiceId v);
  const Voice* Find(VoiceId v) const;
  void End(VoiceId id, Voice& v, bool halt);
  Mix_Chunk* Chunk(const AudioClip& clip);
  void ReleaseUnused();
  Mix_Music* Stream(const AudioClip& clip);
  void DevicePlay(VoiceId id, Voice& v);
  void DeviceHalt(VoiceId id, const Voice& v);
  void DeviceVolume(const Voice& v);
  float Heard(const Voice& v) const;

  Engine& engine_;
  ChannelAllocator channels_;
  bool device_ = false;
  bool focusPaused_ = false;
  VoiceId nextId_ = 1;
  VoiceId music_ = 0;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;  // channel -> voice on it (0: none)
  std::vector<PlayRecord> played_;
  size_t playedBase_ = 0;  // absolute index of played_[0]
  static constexpr size_t kMaxPlayed = 8192;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> streams_;
  VoiceId streaming_ = 0;  // the voice on the music stream
  bool audioInit_ = false;
  uint64_t scene_ = 0;  // Resources::sceneCount() when clips were last let go
  std::vector<Ref<AudioSource>> sources_;
  std::array<float, kAudioGroupCount> groupVolume_{1, 1, 1};
};

/// A one-shot of `clip` in the effects group. The game is flat and has no
/// listener: the position is recorded nowhere and does not pan.
void PlayClipAtPoint(Engine& engine, const AudioClip* clip, Vector3 position, float volume = 1);

}  // namespace engine
