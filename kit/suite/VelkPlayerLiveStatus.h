// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// What the music player publishes about the track it plays.
struct VelkPlayerLiveStatus {
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  QString title;
  QString artist;
  QString album;
  QString qualityBadge;
  bool isPlaying = false;
  double elapsedSeconds = 0;
  double durationSeconds = 0;
  double volume = 0;

  bool operator==(const VelkPlayerLiveStatus &) const = default;

  // The member-wise initialiser: times not below 0, volume within 0...1.
  static VelkPlayerLiveStatus make(VelkPlayerLiveStatus values);

  // Elapsed share of the track, 0...1; 0 without a positive duration.
  double progress() const;

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  template <class V, class S> static void fields(V &v, S &s) {
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("title", s.title);
    v("artist", s.artist);
    v("album", s.album);
    v("qualityBadge", s.qualityBadge);
    v("isPlaying", s.isPlaying);
    v("elapsedSeconds", s.elapsedSeconds);
    v("durationSeconds", s.durationSeconds);
    v("volume", s.volume);
  }
};
