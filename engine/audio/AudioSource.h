#pragma once
// A component that plays sound through the engine's AudioMixer. Its own clip
// (Play) runs on a channel of `group`; PlayOneShot sounds overlap it and each
// other on effect channels. Field changes (volume, loop, mute) reach the
// playing clip at the end of the frame (the mixer's LateFrame), so "set clip,
// Play, then set loop" in one frame starts the clip with the final loop.
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Behaviour<AudioSource> {
 public:
  const AudioClip* clip = nullptr;
  /// 0..1; scales one-shots too.
  float volume = 1;
  bool loop = false;
  /// Silences everything from this source; it still plays on.
  bool mute = false;
  /// Play `clip` each time the component becomes enabled.
  bool playOnAwake = false;
  /// Channel group of `clip`: Music for background music and jingles.
  AudioGroup group = AudioGroup::Voice;

  /// Starts `clip` from its beginning (restarts it if it was playing).
  void Play();
  /// Stops `clip` and this source's one-shots.
  void Stop();
  void Pause();
  void UnPause();
  /// `clip` started and neither stopped nor ended (one-shots do not count).
  bool isPlaying() const;
  /// Plays `c` once over whatever this source plays; never stops the clip.
  void PlayOneShot(const AudioClip* c, float volumeScale = 1);
  /// Seconds into `clip`'s current pass.
  float time() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(FieldWriter& f) const override;

 private:
  friend class AudioMixer;
  AudioMixer& mixer() const;
  float heard() const { return mute ? 0.0f : volume; }
  /// The mixer's end-of-frame pass: fields to voices.
  void Sync(AudioMixer& m);

  AudioMixer::VoiceId main_ = 0;
  std::vector<AudioMixer::VoiceId> oneShots_;
  std::vector<float> oneShotScales_;
};

}  // namespace engine
