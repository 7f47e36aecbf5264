// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/suite/VelkMemoryOffloadLiveProgress.h"

#include <QColor>
#include <QString>

#include <array>

// Everything the offload progress banner shows, derived from its inputs alone: the banner
// keeps no state, so a new progress record simply gives a new model.
class VelkOffloadProgressBannerModel {
public:
  enum class StepState { done, current, pending };
  enum class Button { none, cancel, dismiss };

  struct Step {
    QString title;
    StepState state = StepState::pending;
    bool isCurrent = false;
    QColor color;
    qreal backgroundOpacity = 0;
    QString symbolName;
    bool semibold = false;
  };

  // The sizes of the full and the compact form, in design points.
  struct Metrics {
    qreal spacing, horizontalPadding, verticalPadding, cornerRadius, markSize;
    qreal badgeFontSize, titleFontSize, bytesFontSize, percentFontSize, buttonFontSize, barHeight, detailFontSize;
    int detailLines;
  };

  VelkOffloadProgressBannerModel(VelkMemoryOffloadLiveProgress progress, VelkLanguage language, bool compact, bool hasCancel,
                                 bool hasDismiss);

  const VelkMemoryOffloadLiveProgress &progress() const { return m_progress; }
  VelkLanguage language() const { return m_language; }
  bool isCompact() const { return m_compact; }
  const Metrics &metrics() const;

  QColor accentColor() const;
  // The fraction used for the bar and the percentage: within 0...1, not-a-number as 0.
  double shownFraction() const;
  // "40%": halves round away from zero.
  QString percentText() const;
  // At least 6 points for any fraction above 0, none for 0.
  qreal fillWidth(qreal barWidth) const;
  QString badgeText() const;
  QString titleText() const;
  QString detailText() const;
  // Only while running towards a target.
  bool showsByteFigures() const;
  QString byteFiguresText() const;
  QString cancelText() const;
  Button button() const;
  std::array<Step, 4> steps() const;

private:
  VelkMemoryOffloadLiveProgress m_progress;
  VelkLanguage m_language;
  bool m_compact;
  bool m_hasCancel;
  bool m_hasDismiss;
};
