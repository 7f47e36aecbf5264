// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSoundBoardLiveStatus.h"

#include "kit/suite/VelkSaturating.h"

#include <algorithm>

// Brings mixer records into range and counts their channels. A channel and the whole status each
// have their own make, and the status one corrects only the master volume, so channels must pass
// through theirs before they are put in the list. The counts are worked out from the list on each
// call.
VelkSoundBoardAudioAppItem VelkSoundBoardAudioAppItem::make(VelkSoundBoardAudioAppItem values) {
  values.volume = VelkSaturating::clamp(values.volume, 0.0, 2.0);
  // The negated test also catches a level that is not a number, which a plain "below 0" would let
  // through.
  if (!(values.rmsLevel >= 0.0F))
    values.rmsLevel = 0.0F;
  return values;
}

VelkSoundBoardLiveStatus VelkSoundBoardLiveStatus::make(VelkSoundBoardLiveStatus values) {
  values.masterVolume = VelkSaturating::clamp(values.masterVolume, 0.0, 1.0);
  return values;
}

qsizetype VelkSoundBoardLiveStatus::activePlayingCount() const {
  // A muted channel that is still playing is left out here and counted by mutedCount, so no
  // channel is in both counts. One that is neither playing nor muted is in neither.
  return std::count_if(channels.begin(), channels.end(), [](const auto &c) { return c.isPlayingAudio && !c.isMuted; });
}

qsizetype VelkSoundBoardLiveStatus::mutedCount() const {
  return std::count_if(channels.begin(), channels.end(), [](const auto &c) { return c.isMuted; });
}
