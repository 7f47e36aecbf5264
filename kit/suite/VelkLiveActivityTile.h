// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkPidLiveness.h"
#include "kit/suite/VelkSuiteApp.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The colour class of a live tile.
class VelkLiveActivityTileTone {
public:
  enum Case : quint8 { neutral, active, success, warning, danger };

  constexpr VelkLiveActivityTileTone(Case value = neutral) : m_case(value) {} // NOLINT: a case converts to its tone
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkLiveActivityTileTone &) const = default;

  const QString &rawValue() const;
  static std::optional<VelkLiveActivityTileTone> fromRawValue(QStringView raw);

private:
  Case m_case;
};

// The small card an application of the suite publishes about its own activity; one per
// application at a time.
struct VelkLiveActivityTile {
  using Tone = VelkLiveActivityTileTone;

  VelkSuiteApp app = VelkSuiteApp::velkReaper;
  QDateTime timestamp;
  std::int32_t senderPID = 0;
  QString titleEN;
  QString titleTR;
  QString primaryMetric;
  std::optional<QString> secondaryMetric;
  std::optional<double> progress;
  QString symbolName;
  Tone tone;
  std::int64_t priority = 0;

  bool operator==(const VelkLiveActivityTile &) const = default;

  // The member-wise initialiser: a given progress within 0...1 (not a number gives 0); an
  // empty symbol name becomes the application's registry symbol.
  static VelkLiveActivityTile make(VelkLiveActivityTile values);

  const QString &id() const { return app.rawValue(); }

  bool isFresh(const QDateTime &now, double maxAgeSeconds,
               const VelkPidLiveness::SignalProbe &probe = VelkPidLiveness::systemSignalProbe) const {
    return VelkPidLiveness::isFresh(timestamp, senderPID, now, maxAgeSeconds, probe);
  }

  template <class V, class S> static void fields(V &v, S &s) {
    v("app", s.app);
    v("timestamp", s.timestamp);
    v("senderPID", s.senderPID);
    v("titleEN", s.titleEN);
    v("titleTR", s.titleTR);
    v("primaryMetric", s.primaryMetric);
    v("secondaryMetric", s.secondaryMetric);
    v("progress", s.progress);
    v("symbolName", s.symbolName);
    v("tone", s.tone);
    v("priority", s.priority);
  }
};
