// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/suite/VelkReaperLiveStatus.h"
#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkVirtualMemorySummary.h"
#include "kit/suite/commands/VelkSuiteCommandBus.h"
#include "kit/suite/quickactions/VelkSuiteQuickActionsModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class VelkSuiteQuickActionChip;

// One-click commands to the memory offloader, the process reaper and the sensor HUD, as a row of
// chips that scrolls sideways: a bar with a header and a background, or a compact row. The host
// makes a new strip whenever the summary or the reaper's status change; the strip reads no file.
// With nothing to offer it is hidden and takes no space. Every tap reports one text through
// `onFeedback`.
class VelkSuiteQuickActionsStrip final : public QWidget {
  Q_OBJECT
public:
  VelkSuiteQuickActionsStrip(VelkSuiteApp currentApp, std::optional<VelkVirtualMemorySummary> vmSummary,
                             std::optional<VelkReaperLiveStatus> reaperStatus, VelkLanguage language, bool compact,
                             std::function<void(const QString &)> onFeedback,
                             const VelkSuiteCommandBus &bus = VelkSuiteCommandBus::shared(), QWidget *parent = nullptr);

  const VelkSuiteQuickActionsModel &model() const { return m_model; }
  QList<VelkSuiteQuickActionChip *> chips() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QWidget *buildRow();
  QWidget *buildHeader(QWidget *parent) const;

  VelkSuiteApp m_currentApp;
  VelkSuiteCommandBus m_bus;
  std::function<void(const QString &)> m_onFeedback;
  VelkSuiteQuickActionsModel m_model;
  QWidget *m_row = nullptr;
};
