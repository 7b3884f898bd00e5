/*
 * Hands out channels from one contiguous index range per group. Acquire scans its group's range,
 * marks the channel busy and stamps it from a counter all groups share; when none is free, the
 * lowest stamp gives way. Release clears just the busy flag, so until it is called a channel can
 * be reused only by stealing.
 */
#include "engine/audio/ChannelAllocator.h"

#include <algorithm>

namespace engine {

const char* AudioGroupName(AudioGroup g) {
  switch (g) {
    case AudioGroup::Music: return "music";
    case AudioGroup::Voice: return "voice";
    case AudioGroup::Effect: return "effect";
  }
  return "?";
}

ChannelAllocator::ChannelAllocator(Layout layout) {
  const int counts[kAudioGroupCount] = {layout.music, layout.voice, layout.effect};
  int next = 0;
  for (int g = 0; g < kAudioGroupCount; ++g) {
    first_[g] = next;
    count_[g] = std::max(0, counts[g]);
    next += count_[g];
  }
  busy_.assign(static_cast<size_t>(next), false);
  startedAt_.assign(static_cast<size_t>(next), 0);
}

AudioGroup ChannelAllocator::groupOf(int channel) const {
  // Going from the last group down, the first start not above the channel decides: with starts 0,
  // 2 and 12, channel 11 is Voice.
  for (int g = kAudioGroupCount - 1; g >= 0; --g)
    if (channel >= first_[g] && count_[g] > 0) return static_cast<AudioGroup>(g);
  return AudioGroup::Music;
}

ChannelAllocator::Pick ChannelAllocator::Acquire(AudioGroup g) {
  const int gi = static_cast<int>(g);
  if (count_[gi] == 0) return {};
  int oldest = first_[gi];
  Pick pick;
  for (int c = first_[gi]; c < first_[gi] + count_[gi]; ++c) {
    if (!busy_[static_cast<size_t>(c)]) {
      pick.channel = c;
      break;
    }
    if (startedAt_[static_cast<size_t>(c)] < startedAt_[static_cast<size_t>(oldest)]) oldest = c;
  }
  // All busy with stamps 7, 5 and 9: the channel stamped 5 is taken and restamped as newest, so
  // the next steal takes 7.
  if (pick.channel < 0) pick = {oldest, true};
  busy_[static_cast<size_t>(pick.channel)] = true;
  startedAt_[static_cast<size_t>(pick.channel)] = ++clock_;
  return pick;
}

void ChannelAllocator::Release(int channel) {
  if (channel >= 0 && channel < total()) busy_[static_cast<size_t>(channel)] = false;
}

int ChannelAllocator::busyCount(AudioGroup g) const {
  const int gi = static_cast<int>(g);
  int n = 0;
  for (int c = first_[gi]; c < first_[gi] + count_[gi]; ++c) n += busy_[static_cast<size_t>(c)] ? 1 : 0;
  return n;
}

}  // namespace engine
