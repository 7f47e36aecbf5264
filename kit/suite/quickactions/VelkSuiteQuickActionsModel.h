// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"
#include "kit/suite/VelkReaperLiveStatus.h"
#include "kit/suite/VelkSuiteApp.h"
#include "kit/suite/VelkVirtualMemorySummary.h"
#include "kit/suite/quickactions/VelkSuiteQuickAction.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// Which chips the strip shows and what they say: the groups of the memory offloader, the
// process reaper and the sensor HUD, each left out when it is the host or can be reached
// neither as an installed application nor through its command-line tool. Availability is
// asked afresh each time a model is made.
class VelkSuiteQuickActionsModel final {
public:
  VelkSuiteQuickActionsModel(VelkSuiteApp currentApp, const std::optional<VelkVirtualMemorySummary> &vmSummary,
                             const std::optional<VelkReaperLiveStatus> &reaperStatus, VelkLanguage language, bool compact,
                             const VelkSuiteAppEnvironment &apps);

  const QList<VelkSuiteQuickAction> &actions() const { return m_actions; }
  bool isEmpty() const { return m_actions.isEmpty(); }
  bool isCompact() const { return m_compact; }
  QString headerTitle() const;

  // The colour of a group's chips.
  static QColor groupTint(VelkSuiteApp group);

private:
  bool isAvailable(VelkSuiteApp group, VelkSuiteApp currentApp, const VelkSuiteAppEnvironment &apps) const;
  void addMemoryChips(const std::optional<VelkVirtualMemorySummary> &vmSummary);
  void addReaperChips(const std::optional<VelkReaperLiveStatus> &reaperStatus);
  void addSensorChips();
  QString text(const QString &en, const QString &tr) const;
  QString notInstalled(VelkSuiteApp target) const;
  QString cliUnavailable(VelkSuiteApp target) const;

  VelkLanguage m_language;
  bool m_compact;
  QList<VelkSuiteQuickAction> m_actions;
};
