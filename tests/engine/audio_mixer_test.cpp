/*
 * Checks sound playback on three levels: the channel allocator alone, the mixer and its sources
 * without a device, and the mixer on SDL's dummy driver. The allocator gives each group its own
 * range of channels and reuses the oldest one when a group is full. Headless clips are not
 * decoded: they end by their stated length as frames pass, and the mixer's played() record shows
 * what was started and how. The device tests ask SDL_mixer itself what plays and how loudly, and
 * are skipped when the mixer comes up silent.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ChannelAllocator.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Builds a clip by hand; `length` alone decides when it ends in headless mode. The name is what
// follows the last slash, so Sound/hit/hit1 gives hit1. Without a slash rfind returns npos, which
// plus 1 wraps to 0 and keeps the whole path.
AudioClip Clip(const std::string& path, float seconds) {
  AudioClip c;
  c.path = path;
  c.name = path.substr(path.rfind('/') + 1);
  c.file = "/nonexistent/" + path + ".wav";  // headless never decodes
  c.length = seconds;
  return c;
}

TEST(ChannelAllocator, FreeChannelsFirstThenTheGroupsOldest) {
  // The groups lie one after the other: music on 0, voice on 1 and 2, effects on 3 to 5.
  ChannelAllocator a({.music = 1, .voice = 2, .effect = 3});
  ASSERT_EQ(a.total(), 6);
  struct Step {
    AudioGroup group;
    int release;  // channel to release before acquiring, or -1
    int channel;
    bool stolen;
  } steps[] = {
      {AudioGroup::Effect, -1, 3, false}, {AudioGroup::Effect, -1, 4, false}, {AudioGroup::Effect, -1, 5, false},
      {AudioGroup::Effect, -1, 3, true},  // full: the oldest (3) goes
      {AudioGroup::Effect, -1, 4, true},  // now 4 is the oldest
      {AudioGroup::Voice, -1, 1, false},  // other groups are untouched
      {AudioGroup::Effect, 5, 5, false},  // a released channel is free again
      {AudioGroup::Effect, -1, 3, true},  // 3 was taken before 4 and 5
      {AudioGroup::Music, -1, 0, false},  {AudioGroup::Music, -1, 0, true},
  };
  // The steps share one allocator, so each expected channel depends on the steps before it and
  // their order matters.
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    if (s.release >= 0) a.Release(s.release);
    const auto pick = a.Acquire(s.group);
    EXPECT_EQ(pick.channel, s.channel) << "step " << i;
    EXPECT_EQ(pick.stolen, s.stolen) << "step " << i;
    EXPECT_EQ(a.groupOf(pick.channel), s.group) << "step " << i;
  }
  // One acquire in this group; the steals among effects and music must not have touched it.
  EXPECT_EQ(a.busyCount(AudioGroup::Voice), 1);
}

TEST(ChannelAllocator, EmptyGroupGivesNoChannel) {
  // An empty group takes up no numbers, so voice moves down to 0 and effect to 1. Callers must be
  // ready for the -1.
  ChannelAllocator a({.music = 0, .voice = 1, .effect = 1});
  EXPECT_EQ(a.Acquire(AudioGroup::Music).channel, -1);
  EXPECT_EQ(a.Acquire(AudioGroup::Voice).channel, 0);
  EXPECT_EQ(a.Acquire(AudioGroup::Effect).channel, 1);
}

// Two sources under one parent. `music` is put in the Music group, while `sfx` keeps its default:
// its clip is counted under Voice and its one-shots under Effect.
struct HeadlessAudio : ::testing::Test {
  EngineHarness h;
  AudioClip bgm = Clip("Sound/bgm/battle", 3), win = Clip("Sound/bgm/win", 2), hit = Clip("Sound/hit/hit1", 0.5f);
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  void SetUp() override {
    h.Load([&](Scene& s) {
      GameObject* o = s.CreateObject("GameManager");
      music = s.CreateObject("bgm", &o->transform())->AddComponent<AudioSource>();
      music->group = AudioGroup::Music;
      sfx = s.CreateObject("sound", &o->transform())->AddComponent<AudioSource>();
    });
  }
  AudioMixer& mixer() { return h.engine.service<AudioMixer>(); }
  // Runs whole frames at 60 a second. Adding 0.5 rounds to the nearest, so a product that falls
  // just under a whole number, as 2.9 * 60 might, still gives 174 frames.
  void Seconds(float s) { h.Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(HeadlessAudio, HeadlessMixerIsSilentAndRecordsWhatPlayed) {
  EXPECT_TRUE(mixer().silent());
  // Moves the frame counter off zero, so the recorded frame 3 below means something.
  h.Frames(3);
  music->clip = &bgm;
  music->loop = true;
  music->volume = 0.8f;
  music->Play();
  sfx->PlayOneShot(&hit, 0.5f);
  PlayClipAtPoint(h.engine, &hit, {1, 2, 0});
  const auto& p = mixer().played();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].clip, "Sound/bgm/battle");
  EXPECT_EQ(p[0].source, "GameManager/bgm");
  EXPECT_EQ(p[0].group, AudioGroup::Music);
  EXPECT_TRUE(p[0].loop);
  EXPECT_FLOAT_EQ(p[0].volume, 0.8f);
  EXPECT_EQ(p[0].frame, 3);
  EXPECT_FALSE(p[0].oneShot);
  EXPECT_TRUE(p[1].oneShot);
  EXPECT_EQ(p[1].group, AudioGroup::Effect);
  EXPECT_FLOAT_EQ(p[1].volume, 0.5f);
  // A clip played at a point belongs to no source, so its record names none.
  EXPECT_EQ(p[2].source, "");
}

TEST_F(HeadlessAudio, ClipsEndAfterTheirLengthUnlessLooping) {
  struct Case {
    bool loop;
    float after;
    bool playing;
  } cases[] = {{false, 2.9f, true}, {false, 3.1f, false}, {true, 7.0f, true}};
  // The clip lasts 3 s: it is checked shortly before and after its end, and looping at 7 s, in its
  // third pass.
  for (auto& c : cases) {
    music->clip = &bgm;
    music->loop = c.loop;
    music->Play();
    Seconds(c.after);
    EXPECT_EQ(music->isPlaying(), c.playing) << "loop " << c.loop << " after " << c.after;
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
  }
  music->loop = true;
  music->Play();
  Seconds(4);
  // time() is the place within the clip, not the time since Play: 4 s into a 3 s loop is 1 s.
  EXPECT_NEAR(music->time(), 1, 0.05f) << "into the second pass";
}

TEST_F(HeadlessAudio, LoopSetRightAfterPlayCountsForThatStart) {
  // Switching to the win jingle: clip, Play, then looping off.
  music->clip = &bgm;
  music->loop = true;
  music->Play();
  Seconds(1);
  music->clip = &win;
  music->Play();
  music->loop = false;
  // The record is read after this frame, by when it must show the loop flag changed after Play.
  h.Frames(1);
  ASSERT_EQ(mixer().played().size(), 2u);
  EXPECT_FALSE(mixer().played()[1].loop);
  // Just longer than the 2 s jingle; if the old loop setting had stuck, it would still be playing.
  Seconds(2.1f);
  EXPECT_FALSE(music->isPlaying()) << "the jingle plays once";
}

TEST_F(HeadlessAudio, TurningLoopOffLetsTheCurrentPassFinish) {
  music->clip = &bgm;
  music->loop = true;
  music->Play();
  Seconds(4);  // one second into the second pass
  music->loop = false;
  // Two seconds of the second pass remain when looping goes off. After 1.9 s the clip must still
  // play, and 0.2 s later it must be over.
  Seconds(1.9f);
  EXPECT_TRUE(music->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(HeadlessAudio, OneShotsOverlapEachOtherAndTheClip) {
  sfx->clip = &bgm;
  sfx->Play();
  for (int i = 0; i < 3; ++i) sfx->PlayOneShot(&hit);
  h.Frames(1);
  EXPECT_TRUE(sfx->isPlaying()) << "one-shots never stop the clip";
  EXPECT_EQ(mixer().channels().busyCount(AudioGroup::Effect), 3);
  // Longer than the 0.5 s hit but far shorter than the 3 s clip on the same source.
  Seconds(0.6f);
  EXPECT_EQ(mixer().channels().busyCount(AudioGroup::Effect), 0) << "ended one-shots free their channels";
  EXPECT_TRUE(sfx->isPlaying());
}

TEST_F(HeadlessAudio, AFullGroupGivesUpItsOldestSound) {
  const int effects = mixer().channels().count(AudioGroup::Effect);
  std::vector<AudioMixer::VoiceId> voices;
  // Runs one time more than there are effect channels, so exactly the last start finds the group
  // full.
  for (int i = 0; i <= effects; ++i) {
    voices.push_back(mixer().Play(&hit, 1, false, AudioGroup::Effect, {}, true));
    // A frame between starts gives the voices different ages, so the first is clearly the oldest.
    h.Frames(1);
  }
  EXPECT_FALSE(mixer().IsPlaying(voices.front())) << "the oldest was cut";
  for (size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(mixer().IsPlaying(voices[i])) << i;
  EXPECT_TRUE(mixer().played().back().stole);
  // The newcomer plays on the very channel taken from the first voice.
  EXPECT_EQ(mixer().played().back().channel, mixer().played().front().channel);
  music->clip = &bgm;
  music->Play();
  EXPECT_FALSE(mixer().played().back().stole) << "music has channels of its own";
}

TEST_F(HeadlessAudio, MuteAndVolumeReachWhatIsPlaying) {
  sfx->clip = &bgm;
  sfx->mute = true;
  sfx->Play();
  h.Frames(1);
  EXPECT_FLOAT_EQ(mixer().played().back().volume, 0);
  EXPECT_TRUE(sfx->isPlaying()) << "muted still plays";
  sfx->mute = false;
  sfx->volume = 0.3f;
  sfx->PlayOneShot(&hit, 0.5f);
  // The source's volume times the one-shot's own scale: 0.3 * 0.5.
  EXPECT_FLOAT_EQ(mixer().played().back().volume, 0.15f);
}

TEST_F(HeadlessAudio, LosingFocusPausesEverything) {
  music->clip = &hit;
  music->Play();
  // 0.1 s into a 0.5 s clip. The 2 s without focus would outlast it if time went on, and the 0.5 s
  // afterwards covers the 0.4 s still left.
  h.Frames(6);
  h.engine.hasFocus = false;
  Seconds(2);
  EXPECT_TRUE(mixer().pausedForFocus());
  EXPECT_TRUE(music->isPlaying()) << "no time passes for audio in the background";
  h.engine.hasFocus = true;
  Seconds(0.5f);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(HeadlessAudio, PausedClipResumesWhereItStopped) {
  music->clip = &bgm;
  music->Play();
  Seconds(1);
  music->Pause();
  // Longer than the whole 3 s clip, so a pause that let time run would show as an ended clip. A
  // paused clip still counts as playing.
  Seconds(5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1, 0.05f);
  music->UnPause();
  Seconds(1);
  EXPECT_NEAR(music->time(), 2, 0.05f);
}

TEST_F(HeadlessAudio, SourcesStopWithTheirObjectAndPlayOnAwake) {
  sfx->clip = &bgm;
  sfx->Play();
  h.scene().Destroy(&sfx->gameObject());
  // Gives Destroy a frame to take effect, after which the clip's Voice channel must be free.
  h.Frames(1);
  EXPECT_EQ(mixer().channels().busyCount(AudioGroup::Voice), 0);

  GameObject* o = h.scene().CreateObject("Ambient");
  // Switched off before the component is added, so that clip and playOnAwake are set by the time
  // the object wakes.
  o->SetActive(false);
  auto* a = o->AddComponent<AudioSource>();
  a->clip = &bgm;
  a->playOnAwake = true;
  const size_t before = mixer().played().size();
  o->SetActive(true);
  // No frame has run since SetActive, so the start must happen inside that call.
  EXPECT_EQ(mixer().played().size(), before + 1);
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(HeadlessAudio, MixerMusicReplacesItself) {
  mixer().PlayMusic(&bgm);
  mixer().PlayMusic(&win, false);
  h.Frames(1);
  // The second PlayMusic took the first one's place instead of adding a voice beside it.
  EXPECT_EQ(mixer().channels().busyCount(AudioGroup::Music), 1);
  EXPECT_TRUE(mixer().musicPlaying());
  mixer().StopMusic();
  EXPECT_FALSE(mixer().musicPlaying());
  EXPECT_EQ(mixer().channels().busyCount(AudioGroup::Music), 0);
}

}  // namespace

TEST_F(HeadlessAudio, ALongGameKeepsOnlyTheNewestRecordsAndTheirLateChanges) {
  // Twice the 10000 records allowed, all within one frame, so old ones have to be dropped.
  for (int i = 0; i < 20000; ++i) sfx->PlayOneShot(&hit, 0.5f);
  music->clip = &bgm;
  music->Play();
  // Old records have gone by now, so the change must find its own record even though positions
  // have shifted.
  music->volume = 0.25f;  // changed in the frame it started: the record follows
  h.Frames(1);
  const auto& p = mixer().played();
  EXPECT_LE(p.size(), 10000u) << "the record does not grow for ever";
  EXPECT_EQ(p.back().clip, "Sound/bgm/battle");
  EXPECT_FLOAT_EQ(p.back().volume, 0.25f);
}

// With a device (SDL's dummy driver): music streams from its file on the
// music API, a second music voice meanwhile and effects play decoded on their
// channels, and stopping ends the stream.
TEST(DeviceAudio, MusicStreamsAndEverythingElsePlaysOnChannels) {
  // Must be set before the engine is built, since SDL reads the driver name when it opens the
  // audio device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::EngineOptions o = testing_support::HeadlessOptions();
  o.headless = false;
  engine::Engine engine(o);
  engine.scenes.Register(0, {"Empty", [](Scene&) {}, {}});
  engine.scenes.LoadNow(0);
  AudioMixer& mixer = engine.service<AudioMixer>();
  if (mixer.silent()) GTEST_SKIP() << "no dummy audio device";
  const AudioClip* menu = engine.resources.LoadClip("Music/menu");
  const AudioClip* win = engine.resources.LoadClip("Music/win");
  const auto effects = engine.resources.LoadAllClips("Sound/button");
  ASSERT_TRUE(menu && win && !effects.empty());

  mixer.PlayMusic(menu);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  const int musicChannel = mixer.played().back().channel;
  // The voice still holds a channel number from the allocator, but SDL plays nothing there because
  // the sound comes through the music API.
  EXPECT_EQ(Mix_Playing(musicChannel), 0) << "music is not decoded onto its channel";

  // The stream is busy with the menu music, so this second music voice has to be decoded. It
  // becomes record 1 and the click record 2.
  const AudioMixer::VoiceId jingle = mixer.Play(win, 1, false, AudioGroup::Music);
  const AudioMixer::VoiceId click = mixer.Play(effects.front(), 1, false, AudioGroup::Effect);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Mix_Playing(mixer.played()[1].channel), 1) << "one stream at a time: the jingle takes a channel";
  EXPECT_EQ(Mix_Playing(mixer.played()[2].channel), 1);
  EXPECT_TRUE(mixer.IsPlaying(jingle) && mixer.IsPlaying(click));
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  mixer.StopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Stopping must have released the stream, or this start would land on a channel like the jingle
  // and Mix_PlayingMusic would stay 0.
  mixer.PlayMusic(menu);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the stream is free again";
}

// The player's volumes: a group's volume scales its voices on the device at
// once, playing ones included, and what starts later is recorded as heard.
TEST(DeviceAudio, GroupVolumesScaleWhatPlaysAtOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::EngineOptions o = testing_support::HeadlessOptions();
  o.headless = false;
  engine::Engine engine(o);
  engine.scenes.Register(0, {"Empty", [](Scene&) {}, {}});
  engine.scenes.LoadNow(0);
  AudioMixer& mixer = engine.service<AudioMixer>();
  if (mixer.silent()) GTEST_SKIP() << "no dummy audio device";
  const AudioClip* menu = engine.resources.LoadClip("Music/menu");
  const auto effects = engine.resources.LoadAllClips("Sound/button");
  ASSERT_TRUE(menu && !effects.empty());
  mixer.PlayMusic(menu, true, 0.8f);
  // Looped, so the click is still playing when its volume is changed further down.
  const AudioMixer::VoiceId click = mixer.Play(effects.front(), 1, true, AudioGroup::Effect);
  engine.Frame(1.0f / 60);
  const int channel = mixer.played().back().channel;
  // Passing -1 asks for the volume without changing it. SDL_mixer's scale ends at 128, so 0.8 is
  // 102.4, rounded to 102.
  EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.8 * MIX_MAX_VOLUME)));
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

  mixer.SetGroupVolume(AudioGroup::Music, 0.5f);
  mixer.SetGroupVolume(AudioGroup::Effect, 0.25f);
  // 0.8 * 0.5 = 0.4, or 51 of 128. No frame runs in between, so the change must reach SDL within
  // SetGroupVolume.
  EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.4 * MIX_MAX_VOLUME))) << "the playing music follows";
  EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(std::lround(0.25 * MIX_MAX_VOLUME)));
  mixer.SetVolume(click, 0.5f);
  // 0.5 of its own times 0.25 for the group is 0.125, or 16 of 128: setting one factor must not
  // wipe out the other.
  EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(std::lround(0.125 * MIX_MAX_VOLUME))) << "both scales apply";
  mixer.Play(effects.front(), 0.8f, false, AudioGroup::Effect);
  // The record holds the product, 0.8 * 0.25, not the volume passed in.
  EXPECT_FLOAT_EQ(mixer.played().back().volume, 0.2f);
  mixer.SetGroupVolume(AudioGroup::Effect, 7);
  EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Effect), 1) << "kept within 0..1";
}

// After a scene change the decoded clips the new scene has not asked for go,
// unless something still plays them or they are kept across scenes.
TEST(DeviceAudio, ANewSceneLetsGoOfClipsItDoesNotUse) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::EngineOptions o = testing_support::HeadlessOptions();
  o.headless = false;
  engine::Engine engine(o);
  // Matches by the start of the path, so the button clicks outlast scene changes that drop other
  // decoded clips.
  engine.resources.KeepAcrossScenes({"Sound/button/"});
  // Filled in by scene 0's builder during LoadNow(0), and played again further down after other
  // scenes have loaded.
  const AudioClip* wave = nullptr;
  engine.scenes.Register(0, {"Fight", [&](Scene& s) { wave = s.engine().resources.LoadClip("Music/win"); }, {}});
  engine.scenes.Register(1, {"Quiet", [](Scene&) {}, {}});
  // Asks for the same clip but does not play it, to show that asking is enough to keep it.
  engine.scenes.Register(2, {"Fight again", [&](Scene& s) { s.engine().resources.LoadClip("Music/win"); }, {}});
  engine.scenes.LoadNow(0);
  AudioMixer& mixer = engine.service<AudioMixer>();
  if (mixer.silent()) GTEST_SKIP() << "no dummy audio device";
  const auto clicks = engine.resources.LoadAllClips("Sound/button");
  ASSERT_TRUE(wave && !clicks.empty());
  const AudioMixer::VoiceId v = mixer.Play(wave, 1, false, AudioGroup::Effect);
  mixer.Play(clicks.front(), 1, false, AudioGroup::Effect);
  engine.Frame(1.0f / 60);
  // The wave and the click, each decoded once.
  ASSERT_EQ(mixer.chunkCount(), 2u);

  engine.scenes.LoadNow(1);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(mixer.chunkCount(), 2u) << "a clip still playing stays";
  // From here on no voice holds the wave, so the request made by scene 2 has to keep it.
  mixer.Stop(v);
  engine.scenes.LoadNow(2);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(mixer.chunkCount(), 2u) << "asked for again by the new scene";
  // Now nothing plays the wave and the new scene does not ask for it, so it goes, while the click
  // stays because of its kept path.
  engine.scenes.LoadNow(1);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(mixer.chunkCount(), 1u) << "only the kept click is left";
  mixer.Play(wave, 1, false, AudioGroup::Effect);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(mixer.chunkCount(), 2u) << "decoded again on demand";
}
