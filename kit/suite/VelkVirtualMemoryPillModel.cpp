// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemoryPillModel.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassTokens.h"

// Derives the pill's colour, symbol and wording from a stored snapshot and language, with
// isActive() steering both colour and symbol.
VelkVirtualMemoryPillModel::VelkVirtualMemoryPillModel(VelkVirtualMemorySummary summary, VelkLanguage language)
    : m_summary(std::move(summary)), m_language(language) {}

bool VelkVirtualMemoryPillModel::isActive() const { return m_summary.isVelkMemoryVirtualExpansionActive(); }

// Active pools or disks hide warning pressure, since they are tested before it; only critical
// pressure overrides them. Any other pressure word without active virtual memory ends in cyan.
QColor VelkVirtualMemoryPillModel::color() const {
  // Pressure words are compared exactly as the offloader writes them.
  if (m_summary.pressureLevel == QStringLiteral("critical")) {
    return VelkGlassTokens::danger();
  }
  if (isActive()) {
    return VelkGlassTokens::accentViolet();
  }
  if (m_summary.pressureLevel == QStringLiteral("warning")) {
    return VelkGlassTokens::warning();
  }
  return VelkGlassTokens::accentCyan();
}

QString VelkVirtualMemoryPillModel::symbolName() const {
  // The symbol follows activity alone, so critical pressure changes the colour but not the icon.
  return isActive() ? QStringLiteral("externaldrive.badge.timemachine") : QStringLiteral("memorychip");
}

QString VelkVirtualMemoryPillModel::pillTitle() const {
  const QString name = velkText(QStringLiteral("VM"), QStringLiteral("Sanal Bellek"), m_language);
  const QString badge = m_summary.compactBadgeText();
  // The badge text can be filled by swap alone, so a title may list swap while isActive() is
  // false.
  return badge.isEmpty() ? name + QStringLiteral(" ON") : name + QStringLiteral(": ") + badge;
}

QString VelkVirtualMemoryPillModel::toolTip() const {
  return velkText(QStringLiteral("Virtual Memory active — click to open VelkMemory"),
                  QStringLiteral("Sanal Bellek aktif — VelkMemory ile yönetmek için tıklayın"), m_language);
}
