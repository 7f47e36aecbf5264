// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkVirtualMemoryGaugeModel.h"
#include "kit/suite/VelkVirtualMemoryPillModel.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

// The memory widgets of a suite application's window. Both show the summary their host hands
// them and read nothing themselves; the host builds them anew when the figures change.

// A small capsule for the window header: whether the memory offloader's virtual memory is in
// use, its badge text, coloured by memory pressure. A click runs `onTap`, or without it
// brings up the memory offloader.
class VelkVirtualMemoryHeaderPill final : public QAbstractButton {
  Q_OBJECT

public:
  VelkVirtualMemoryHeaderPill(VelkVirtualMemorySummary summary, VelkLanguage language, std::function<void()> onTap = {},
                              QWidget *parent = nullptr);

  const VelkVirtualMemoryPillModel &model() const { return m_model; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkVirtualMemoryPillModel m_model;
};

// How the gauge card reaches the memory offloader. The suite's command bus supplies these;
// a missing one leaves its part out (no tool, not installed, commands that go nowhere).
struct VelkVirtualMemoryCardCommands {
  using Command = VelkVirtualMemoryGaugeModel::Command;
  // Whether the offloader's command-line tool can be found.
  std::function<bool()> isToolAvailable;
  std::function<bool()> isInstalled;
  // Runs an offload or thaw for `sender` and later calls `done` on the main thread with
  // whether it succeeded and the result's one-line summary.
  std::function<void(Command command, VelkSuiteApp sender, std::function<void(bool, QString)> done)> execute;
  // Leaves the disk-lab command for the offloader and brings it up.
  std::function<void(VelkSuiteApp sender)> openDiskLab;

  // The installed state from the suite registry; no tool and no commands.
  static VelkVirtualMemoryCardCommands registryOnly();
};

// A glass card of the machine's memory as the memory offloader extends it: header badges,
// the physical and virtual gauges, four stat tiles, and buttons that ask the offloader to
// offload, thaw or open its disk lab. Offload and thaw outcomes go to `onFeedback` only.
class VelkVirtualMemoryGaugeCard final : public QWidget {
  Q_OBJECT

public:
  VelkVirtualMemoryGaugeCard(VelkVirtualMemorySummary summary, VelkLanguage language, QColor accentColor, VelkSuiteApp sourceApp,
                             std::function<void(QString)> onFeedback,
                             VelkVirtualMemoryCardCommands commands = VelkVirtualMemoryCardCommands::registryOnly(),
                             QWidget *parent = nullptr);

  const VelkVirtualMemoryGaugeModel &model() const { return m_model; }

private:
  QWidget *buildHeader();
  QWidget *buildBadges();
  QWidget *buildButtons();
  QWidget *buildGauge(const VelkVirtualMemoryGaugeModel::Gauge &gauge);
  QWidget *buildStatTile(const VelkVirtualMemoryGaugeModel::StatTile &tile);
  void run(VelkVirtualMemoryGaugeModel::Command command);

  VelkVirtualMemoryGaugeModel m_model;
  VelkLanguage m_language;
  VelkSuiteApp m_sourceApp;
  std::function<void(QString)> m_onFeedback;
  VelkVirtualMemoryCardCommands m_commands;
};
