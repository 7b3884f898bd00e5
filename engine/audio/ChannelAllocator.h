#pragma once
// Which mixer channel a new sound gets. Channels are split into groups (music,
// voices, effects); a sound takes a free channel of its group, and when the
// group is full it takes the group's channel that started longest ago, so a
// burst of hits never fails silently and never cuts another group off. Plain
// bookkeeping, no audio library: the mixer tells it what started and ended.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class AudioGroup {
  /// Music-like sources: background music, jingles.
  Music = 0,
  /// Characters' shouts and sources that keep one clip going.
  Voice = 1,
  /// Everything else: hits, clicks, pick-ups (one-shots).
  Effect = 2,
};
inline constexpr int kAudioGroupCount = 3;
const char* AudioGroupName(AudioGroup g);

/// Channels per group, in group order (Music, Voice, Effect): 32 in all.
struct ChannelLayout {
  int music = 2, voice = 10, effect = 20;
};

class ChannelAllocator {
 public:
  using Layout = ChannelLayout;
  struct Pick {
    /// The channel, or -1 for a group without channels.
    int channel = -1;
    /// It was busy: whatever played there must be stopped.
    bool stolen = false;
  };

  explicit ChannelAllocator(Layout layout = {});
  int total() const { return static_cast<int>(busy_.size()); }
  /// First channel and channel count of a group (contiguous).
  int first(AudioGroup g) const { return first_[static_cast<int>(g)]; }
  int count(AudioGroup g) const { return count_[static_cast<int>(g)]; }
  AudioGroup groupOf(int channel) const;

  /// Takes a channel of group `g`: the lowest free one, else the oldest busy
  /// one. O(channels in the group).
  Pick Acquire(AudioGroup g);
  /// The channel has gone quiet (ended or stopped); a no-op for a free one.
  void Release(int channel);
  bool busy(int channel) const { return busy_.at(static_cast<size_t>(channel)); }
  int busyCount(AudioGroup g) const;

 private:
  int first_[kAudioGroupCount]{};
  int count_[kAudioGroupCount]{};
  std::vector<bool> busy_;
  std::vector<uint64_t> startedAt_;  // order of Acquire, for "oldest"
  uint64_t clock_ = 0;
};

}  // namespace engine
