// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

// One application channel of the audio mixer.
struct VelkSoundBoardAudioAppItem {
  QString id;
  QString bundleID;
  QString appName;
  bool isPlayingAudio = false;
  bool isMuted = false;
  double volume = 0;
  float rmsLevel = 0;

  bool operator==(const VelkSoundBoardAudioAppItem &) const = default;

  // The member-wise initialiser: volume within 0...2, a level not below 0.
  static VelkSoundBoardAudioAppItem make(VelkSoundBoardAudioAppItem values);

  template <class V, class S> static void fields(V &v, S &s) {
    v("id", s.id);
    v("bundleID", s.bundleID);
    v("appName", s.appName);
    v("isPlayingAudio", s.isPlayingAudio);
    v("isMuted", s.isMuted);
    v("volume", s.volume);
    v("rmsLevel", s.rmsLevel);
  }
};

// What the audio mixer publishes: master volume, output device and its channels.
struct VelkSoundBoardLiveStatus {
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  double masterVolume = 0;
  QString outputDeviceName;
  QList<VelkSoundBoardAudioAppItem> channels;

  bool operator==(const VelkSoundBoardLiveStatus &) const = default;

  // The member-wise initialiser: master volume within 0...1.
  static VelkSoundBoardLiveStatus make(VelkSoundBoardLiveStatus values);

  // Channels that sound and are not muted.
  qsizetype activePlayingCount() const;
  qsizetype mutedCount() const;

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("masterVolume", s.masterVolume);
    v("outputDeviceName", s.outputDeviceName);
    v("channels", s.channels);
  }
};
