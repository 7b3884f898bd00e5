/*
 * Connects a component's sound fields to voices in the mixer. Play and PlayOneShot start voices
 * and keep their ids; the mixer then calls Sync in its LateFrame, which pushes the current volume
 * and loop setting and forgets ended voices. oneShots_ and oneShotScales_ run in parallel and must
 * be changed together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioMixer& AudioSource::mixer() const { return engine().service<AudioMixer>(); }

// Without this the mixer would not call Sync, and later field changes would not reach playing
// voices.
void AudioSource::Awake() { mixer().Register(*this); }

// Runs at every enable, so a source switched off and on again starts over.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Restarts the main voice but leaves one-shots sounding. A null clip leaves main_ at 0.
void AudioSource::Play() {
  AudioMixer& m = mixer();
  m.Stop(main_);
  main_ = m.Play(clip, heard(), loop, group, gameObject().path());
}

void AudioSource::Stop() {
  AudioMixer& m = mixer();
  m.Stop(main_);
  main_ = 0;
  for (auto v : oneShots_) m.Stop(v);
  oneShots_.clear();
  oneShotScales_.clear();
}

// Pausing affects the main voice only; one-shots play on.
void AudioSource::Pause() { mixer().SetPaused(main_, true); }
void AudioSource::UnPause() { mixer().SetPaused(main_, false); }
bool AudioSource::isPlaying() const { return main_ && mixer().IsPlaying(main_); }
float AudioSource::time() const { return main_ ? mixer().Time(main_) : 0.0f; }

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
  AudioMixer& m = mixer();
  if (auto v = m.Play(c, heard() * volumeScale, false, AudioGroup::Effect, gameObject().path(), true)) {
    oneShots_.push_back(v);
    // Kept so Sync can recompute the product: 0.5 heard at scale 0.8 plays at 0.4.
    oneShotScales_.push_back(volumeScale);
  }
}

void AudioSource::Sync(AudioMixer& m) {
  if (main_) {
    if (!m.IsPlaying(main_)) {
      main_ = 0;
    } else {
      m.SetVolume(main_, heard());
      m.SetLoop(main_, loop);
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    if (!m.IsPlaying(oneShots_[i])) {
      oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
      oneShotScales_.erase(oneShotScales_.begin() + static_cast<long>(i));
      // The next entry has moved into slot i, so i must not advance.
      continue;
    }
    m.SetVolume(oneShots_[i], heard() * oneShotScales_[i]);
    ++i;
  }
}

void AudioSource::DumpFields(FieldWriter& f) const {
  f("clip", clip ? clip->path : std::string());
  f("volume", volume);
  f("loop", loop);
  f("mute", mute);
  f("isPlaying", isPlaying());
}

}  // namespace engine
