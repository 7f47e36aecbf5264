// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/suite/VelkVirtualMemorySummary.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

// What the virtual-memory gauge card shows for one summary: the state and badges of its
// header, which command buttons apply, the two gauges and the four stat tiles. Used swap
// counts as active here, and warning pressure changes no colour.
class VelkVirtualMemoryGaugeModel {
public:
  enum class Command { smartOffload, thawAll, openDiskLab };

  struct ActionButton {
    Command command;
    QString title;
    QString symbolName;
    bool isActive = false;
  };

  struct Gauge {
    QString title;
    QString valueText;
    double fraction = 0;
    QColor tint;
  };

  struct StatTile {
    QString label;
    QString value;
    QString detail; // empty: no detail line
    QColor tint;
  };

  // `toolAvailable`: the offloader's command-line tool can be found; `installed`: its
  // application is installed. Both decide which buttons show.
  VelkVirtualMemoryGaugeModel(VelkVirtualMemorySummary summary, VelkLanguage language, QColor accentColor, bool toolAvailable,
                              bool installed);

  bool vmActive() const { return m_summary.isAnyVirtualMemoryActive(); }
  QColor statusColor() const;
  QString titleText() const;
  QString stateBadgeText() const;
  bool showsLiveBadge() const { return m_summary.isVelkMemoryRunning; }
  // "Effective: 24.00 GB" while any virtual memory is allocated.
  std::optional<QString> effectiveBadgeText() const;
  std::vector<ActionButton> buttons() const;
  Gauge physicalGauge() const;
  Gauge virtualGauge() const;
  std::vector<StatTile> statTiles() const;

  // The fill of a gauge bar `width` wide: a positive fraction shows at least a 4-point sliver.
  static double fillWidth(double fraction, double width);
  // What the host hears after an offload or thaw command: the result's summary, or on a
  // success without one the command's own sentence.
  static QString feedbackText(Command command, bool succeeded, const QString &summary, VelkLanguage language);

  static QColor violet();
  static QColor cyan();
  static QColor mint();

private:
  StatTile swapTile() const;
  StatTile diskPoolTile() const;
  StatTile sparseDiskTile() const;
  StatTile ramDiskTile() const;

  VelkVirtualMemorySummary m_summary;
  VelkLanguage m_language;
  QColor m_accentColor;
  bool m_toolAvailable;
  bool m_installed;
};
