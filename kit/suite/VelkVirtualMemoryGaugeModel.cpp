// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkVirtualMemoryGaugeModel.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkByteFormatter.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <cmath>

namespace {

// Turns one memory snapshot into the texts, colours, fractions and buttons that a gauge card
// draws. The constructor stores the snapshot, the language, an accent colour and two availability
// flags; the getters are const and derive their answers from these on demand, so they can be
// called in any order. Byte sums and percentages come from the summary, while rounding, wording
// and tint are decided here. statusColor() also tints the virtual gauge, and the four tiles are
// built separately and returned in a fixed order.
QString bytes(std::int64_t count) { return VelkByteFormatter::format(count); }

// Whole percent, halves away from zero; anything undefined shows as 0.
QString percent(double value) {
  // NaN, either infinity and negatives become "0", so positive infinity does not reach the cap at
  // 100. Capping before std::lround keeps its argument well inside the range of long: 62.5 gives
  // "63" and 250 gives "100".
  if (!std::isfinite(value) || value < 0) {
    return QStringLiteral("0");
  }
  return QString::number(std::lround(std::min(value, 100.0)));
}

// An empty list joins to an empty string, which a stat tile takes to mean no detail line.
QString joined(const QStringList &names) { return names.join(QStringLiteral(", ")); }

}

VelkVirtualMemoryGaugeModel::VelkVirtualMemoryGaugeModel(VelkVirtualMemorySummary summary, VelkLanguage language,
                                                         QColor accentColor, bool toolAvailable, bool installed)
    : m_summary(std::move(summary)), m_language(language), m_accentColor(accentColor), m_toolAvailable(toolAvailable),
      m_installed(installed) {}

QColor VelkVirtualMemoryGaugeModel::violet() { return VelkGlassTokens::accentViolet(); }
QColor VelkVirtualMemoryGaugeModel::cyan() { return VelkGlassTokens::accentCyan(); }
QColor VelkVirtualMemoryGaugeModel::mint() { return velkColorFromHex(0x47E6C1); }

// The first match wins: critical pressure outranks active pools and disks, and those outrank used
// swap. A mounted sparse disk together with used swap is therefore violet, not cyan, and swap that
// exists but is unused leaves the success colour.
QColor VelkVirtualMemoryGaugeModel::statusColor() const {
  if (m_summary.pressureLevel == QStringLiteral("critical")) {
    return VelkGlassTokens::danger();
  }
  if (m_summary.isVelkMemoryVirtualExpansionActive()) {
    return violet();
  }
  if (m_summary.swapUsedBytes >= 1) {
    return cyan();
  }
  return VelkGlassTokens::success();
}

QString VelkVirtualMemoryGaugeModel::titleText() const {
  return velkText(QStringLiteral("Virtual Memory & VelkMemory Pools"), QStringLiteral("Sanal Bellek & VelkMemory Havuzları"),
                  m_language);
}

QString VelkVirtualMemoryGaugeModel::stateBadgeText() const {
  // Swap that is allocated but unused does not count here, so such a machine reads STANDBY even
  // while effectiveBadgeText() returns a badge.
  return vmActive() ? velkText(QStringLiteral("ACTIVE"), QStringLiteral("AÇIK"), m_language)
                    : velkText(QStringLiteral("STANDBY"), QStringLiteral("HAZIR"), m_language);
}

std::optional<QString> VelkVirtualMemoryGaugeModel::effectiveBadgeText() const {
  // Allocation decides, not use: 16 GB of RAM with 8 GB of idle swap already gives an effective
  // total of 24 GB.
  if (m_summary.totalVirtualAllocatedBytes() < 1) {
    return std::nullopt;
  }
  const QString total = bytes(m_summary.totalEffectiveMemoryCapacityBytes());
  return velkText(QStringLiteral("Effective: ") + total, QStringLiteral("Efektif: ") + total, m_language);
}

std::vector<VelkVirtualMemoryGaugeModel::ActionButton> VelkVirtualMemoryGaugeModel::buttons() const {
  std::vector<ActionButton> actions;
  // Either the tool or the installed application is enough to offer commands; with neither, the
  // list is empty.
  if (!m_toolAvailable && !m_installed) {
    return actions;
  }
  actions.push_back({Command::smartOffload,
                     velkText(QStringLiteral("Smart Offload"), QStringLiteral("Akıllı RAM Aç"), m_language),
                     QStringLiteral("bolt.fill"), true});
  // Thawing is offered only while something is frozen, and the count goes into the title: 3 frozen
  // apps give "Thaw (3)".
  if (m_summary.frozenAppCount >= 1) {
    const QString count = QString::number(m_summary.frozenAppCount);
    actions.push_back({Command::thawAll,
                       velkText(QStringLiteral("Thaw (") + count + QLatin1Char(')'),
                                QStringLiteral("Uyandır (") + count + QLatin1Char(')'), m_language),
                       QStringLiteral("sun.max.fill"), false});
  }
  // The disk lab needs the application itself, so the tool alone yields at most the first two
  // buttons.
  if (m_installed) {
    actions.push_back({Command::openDiskLab, velkText(QStringLiteral("Disk Lab"), QStringLiteral("Disk Lab"), m_language),
                       QStringLiteral("externaldrive.badge.timemachine"), false});
  }
  return actions;
}

VelkVirtualMemoryGaugeModel::Gauge VelkVirtualMemoryGaugeModel::physicalGauge() const {
  // The summary keeps this within 0...100, so dividing by 100 gives a fraction in 0...1. The bar
  // gets the unrounded value and the text the rounded one: 12 of 16 GB gives 0.75 and "(75%)".
  const double p = m_summary.physicalUsedPercent();
  return {velkText(QStringLiteral("Physical RAM"), QStringLiteral("Fiziksel RAM"), m_language),
          bytes(m_summary.physicalUsedBytes) + QStringLiteral(" / ") + bytes(m_summary.physicalTotalBytes) +
              QStringLiteral(" (") + percent(p) + QStringLiteral("%)"),
          p / 100.0, m_accentColor};
}

VelkVirtualMemoryGaugeModel::Gauge VelkVirtualMemoryGaugeModel::virtualGauge() const {
  const std::int64_t total = m_summary.totalVirtualAllocatedBytes();
  // Without an allocation this is 0, so the standby text comes with an empty bar. With 1 of 4 GB
  // of swap used and an 8 GB pool occupying 2 GB on disk, it is 3 of 12 GB, or 25.
  const double p = m_summary.virtualUsedPercent();
  const QString value = total < 1 ? velkText(QStringLiteral("0 B (Standby)"), QStringLiteral("0 B (Boşta)"), m_language)
                                  : bytes(m_summary.totalVirtualUsedBytes()) + QStringLiteral(" / ") + bytes(total) +
                                        QStringLiteral(" (") + percent(p) + QStringLiteral("%)");
  return {velkText(QStringLiteral("Virtual RAM Area (Swap + VelkMemory)"), QStringLiteral("Sanal RAM Alanı (Swap + VelkMemory)"),
                   m_language),
          value, p / 100.0, statusColor()};
}

std::vector<VelkVirtualMemoryGaugeModel::StatTile> VelkVirtualMemoryGaugeModel::statTiles() const {
  return {swapTile(), diskPoolTile(), sparseDiskTile(), ramDiskTile()};
}

VelkVirtualMemoryGaugeModel::StatTile VelkVirtualMemoryGaugeModel::swapTile() const {
  // The same in every language; the platform's name replaces the other system's.
  const QString label = m_summary.swapFileCount < 1
                            ? QStringLiteral("Linux Swap")
                            : QStringLiteral("Linux Swap (") + QString::number(m_summary.swapFileCount) + QLatin1Char(')');
  QString detail;
  // With no swap space there is no share or encryption to report, so the detail stays empty.
  if (m_summary.swapTotalBytes >= 1) {
    detail = percent(m_summary.swapUsedPercent()) + QStringLiteral("% • ") +
             (m_summary.swapEncrypted ? QStringLiteral("AES-XTS") : QStringLiteral("Plain"));
  }
  return {label, bytes(m_summary.swapUsedBytes) + QStringLiteral(" / ") + bytes(m_summary.swapTotalBytes), detail,
          m_summary.swapUsedBytes >= 1 ? cyan() : VelkGlassTokens::textSecondary()};
}

VelkVirtualMemoryGaugeModel::StatTile VelkVirtualMemoryGaugeModel::diskPoolTile() const {
  // The count of active pools, not their bytes, switches between sizes and "Off". The first size
  // is what the pools occupy on disk, the second their virtual size.
  const bool on = m_summary.activeDiskPoolCount >= 1;
  return {velkText(QStringLiteral("mmap Disk Pools"), QStringLiteral("Disk Bellek Havuzu"), m_language),
          on ? bytes(m_summary.diskPoolActualDiskBytes) + QStringLiteral(" / ") + bytes(m_summary.diskPoolVirtualBytes)
             : velkText(QStringLiteral("Off"), QStringLiteral("Kapalı"), m_language),
          joined(m_summary.diskPoolNames), on ? violet() : VelkGlassTokens::textMuted()};
}

VelkVirtualMemoryGaugeModel::StatTile VelkVirtualMemoryGaugeModel::sparseDiskTile() const {
  const bool on = m_summary.mountedSparseDiskCount >= 1;
  return {velkText(QStringLiteral("Virtual Sparse Disk"), QStringLiteral("Sanal Seyrek Disk"), m_language),
          on ? bytes(m_summary.sparseDiskActualBytes) + QStringLiteral(" / ") + bytes(m_summary.sparseDiskVirtualBytes)
             : velkText(QStringLiteral("Off"), QStringLiteral("Kapalı"), m_language),
          joined(m_summary.sparseDiskNames), on ? mint() : VelkGlassTokens::textMuted()};
}

VelkVirtualMemoryGaugeModel::StatTile VelkVirtualMemoryGaugeModel::ramDiskTile() const {
  const bool disks = m_summary.mountedRAMDiskCount >= 1;
  // A mounted RAM disk takes over the value, so the frozen count shows only without one.
  const QString value = disks ? bytes(m_summary.ramDiskTotalBytes)
                              : QString::number(m_summary.frozenAppCount) + QLatin1Char(' ') +
                                    velkText(QStringLiteral("frozen"), QStringLiteral("donuk"), m_language);
  // Reclaimed memory displaces the RAM disk names, even when a disk is mounted and its size is the
  // value above.
  const QString detail = m_summary.reclaimedFromFrozenBytes >= 1
                             ? QStringLiteral("↓ ") + bytes(m_summary.reclaimedFromFrozenBytes)
                             : joined(m_summary.ramDiskNames);
  const bool lit = disks || m_summary.frozenAppCount >= 1;
  return {velkText(QStringLiteral("RAM-Disk / Frozen"), QStringLiteral("RAM-Disk / Donuk"), m_language), value, detail,
          lit ? VelkGlassTokens::warning() : VelkGlassTokens::textMuted()};
}

double VelkVirtualMemoryGaugeModel::fillWidth(double fraction, double width) {
  // Only a positive, finite fraction gets the 4-point minimum; zero must stay empty. In a bar 200
  // wide, 0.01 would be 2 points and becomes 4, 0.5 gives 100, and 1.5 stops at 200.
  if (!std::isfinite(fraction) || fraction <= 0) {
    return 0;
  }
  const double clamped = fraction >= 1 ? width : fraction * width;
  return std::max(clamped, 4.0);
}

QString VelkVirtualMemoryGaugeModel::feedbackText(Command command, bool succeeded, const QString &summary,
                                                  VelkLanguage language) {
  // A failure returns its summary even when that is empty, so the success sentences below are
  // never shown for a failed command.
  if (!succeeded || !summary.isEmpty()) {
    return summary;
  }
  if (command == Command::thawAll) {
    return velkText(QStringLiteral("Thawed all frozen apps via VelkMemory CLI"),
                    QStringLiteral("VelkMemory CLI ile donuk uygulamalar uyandırıldı"), language);
  }
  return velkText(QStringLiteral("Completed VelkMemory Smart RAM Offload"),
                  QStringLiteral("VelkMemory Akıllı RAM Açma tamamlandı"), language);
}
