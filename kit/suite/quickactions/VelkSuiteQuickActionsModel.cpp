// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkSuiteQuickActionsModel.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/suite/commands/VelkSuiteCLITools.h"
#include "kit/ui/glass/VelkGlassTokens.h"

namespace {
using K = VelkSuiteCommandKind;
using Path = VelkSuiteQuickAction::Path;
} // namespace

// The groups are appended in a fixed order, memory, reaper, sensor, and this is the order the
// strip shows. The language and the compact flag must be set before any group is added, because
// the texts and the choice of chips read them. A full bar holds nine chips; a compact one has at
// most six, numbers 1, 2, 4, 5, 6 and 8.
VelkSuiteQuickActionsModel::VelkSuiteQuickActionsModel(VelkSuiteApp currentApp,
                                                       const std::optional<VelkVirtualMemorySummary> &vmSummary,
                                                       const std::optional<VelkReaperLiveStatus> &reaperStatus,
                                                       VelkLanguage language, bool compact, const VelkSuiteAppEnvironment &apps)
    : m_language(language), m_compact(compact) {
  if (isAvailable(VelkSuiteApp::velkMemory, currentApp, apps))
    addMemoryChips(vmSummary);
  if (isAvailable(VelkSuiteApp::velkReaper, currentApp, apps))
    addReaperChips(reaperStatus);
  if (isAvailable(VelkSuiteApp::velkSensor, currentApp, apps))
    addSensorChips();
}

// Any group other than memory and reaper gets the sensor's colour through the default case. The
// thaw and kill chips replace their group's tint with the warning and danger colours.
QColor VelkSuiteQuickActionsModel::groupTint(VelkSuiteApp group) {
  switch (group.value()) {
  case VelkSuiteApp::velkMemory:
    return velkColorFromHex(0xA98BFF);
  case VelkSuiteApp::velkReaper:
    return velkColorFromHex(0xFF6B81);
  default:
    return velkColorFromHex(0x38E8FF);
  }
}

// Shown by the bar only; the compact row builds no header.
QString VelkSuiteQuickActionsModel::headerTitle() const {
  return text(QStringLiteral("Suite Actions"), QStringLiteral("Suite Hızlı İşlemler"));
}

// The host's own group is ruled out first, without asking the environment. For the others one
// route is enough, so a group that is reachable only through its tool still lists its window and
// overlay chips.
bool VelkSuiteQuickActionsModel::isAvailable(VelkSuiteApp group, VelkSuiteApp currentApp,
                                             const VelkSuiteAppEnvironment &apps) const {
  return group != currentApp && (VelkSuiteCLITools::isCLIAvailable(group, apps) || group.isInstalled(apps));
}

// Texts are resolved while the model is being built and stored in the actions, so another language
// needs a new model.
QString VelkSuiteQuickActionsModel::text(const QString &en, const QString &tr) const { return velkText(en, tr, m_language); }

// The failure text of the window and overlay chips, which go through the mailbox. The
// application's raw name stands unchanged in both languages.
QString VelkSuiteQuickActionsModel::notInstalled(VelkSuiteApp target) const {
  return text(target.rawValue() + QStringLiteral(" is not installed"), target.rawValue() + QStringLiteral(" kurulu değil"));
}

// The failure text of the background chips, which run through the bus's dispatcher. The sender
// uses it only when the bus returns an empty summary.
QString VelkSuiteQuickActionsModel::cliUnavailable(VelkSuiteApp target) const {
  return text(target.rawValue() + QStringLiteral(" CLI is unavailable"), target.rawValue() + QStringLiteral(" CLI bulunamadı"));
}

void VelkSuiteQuickActionsModel::addMemoryChips(const std::optional<VelkVirtualMemorySummary> &vmSummary) {
  const VelkSuiteApp memory = VelkSuiteApp::velkMemory;
  const QColor tint = groupTint(memory);
  // The braces fill VelkSuiteQuickAction in declaration order: number, target, kind, path, title,
  // help, symbol, tint, emphasis, success text, failure text. Several neighbours are plain
  // strings, so reordering those fields in the struct would still compile and would swap the texts
  // without a warning.
  m_actions.append(
      {1, memory, K::memorySmartOffload, Path::background,
       text(QStringLiteral("Smart RAM Offload"), QStringLiteral("Akıllı RAM Aç")),
       text(QStringLiteral("Trigger VelkMemory smart memory offload in the background"),
            QStringLiteral("Arka planda VelkMemory akıllı bellek rahatlatmayı çalıştır")),
       QStringLiteral("bolt.fill"), tint, false,
       text(QStringLiteral("Sent Smart RAM Offload to VelkMemory"), QStringLiteral("VelkMemory Akıllı RAM Açma tetiklendi")),
       cliUnavailable(memory)});
  // Without a summary, or with a count of zero, there is no thaw chip at all. Its number is then
  // left unused rather than passed on: the strip goes from 1 to 3, or to 4 when compact, so a
  // number always means the same command.
  if (vmSummary && vmSummary->frozenAppCount >= 1) {
    const QString count = QString::number(vmSummary->frozenAppCount);
    // With three frozen applications the English title reads "Thaw Apps (3)". The count is the one
    // in the summary the model was given; it does not follow later changes.
    m_actions.append({2, memory, K::memoryThawAll, Path::background,
                      text(QStringLiteral("Thaw Apps (") + count + QLatin1Char(')'),
                           QStringLiteral("Donukları Uyandır (") + count + QLatin1Char(')')),
                      text(QStringLiteral("Resume all apps frozen by VelkMemory"),
                           QStringLiteral("VelkMemory tarafından dondurulan tüm uygulamaları uyandır")),
                      QStringLiteral("sun.max.fill"), VelkGlassTokens::warning(), false,
                      text(QStringLiteral("Sent Thaw All command to VelkMemory"),
                           QStringLiteral("VelkMemory tüm donukları uyandırma komutu gönderildi")),
                      cliUnavailable(memory)});
  }
  // The chips that open a window, here and in the other two groups, appear only in the full bar.
  if (!m_compact) {
    m_actions.append({3, memory, K::memoryOpenDiskLab, Path::openWindow,
                      text(QStringLiteral("Virtual Disk Lab"), QStringLiteral("Sanal Disk Lab")),
                      text(QStringLiteral("Open VelkMemory Virtual Disk & mmap Pool Lab"),
                           QStringLiteral("VelkMemory Sanal Disk ve Bellek Havuzu Laboratuvarını aç")),
                      QStringLiteral("externaldrive.badge.timemachine"), tint, false,
                      text(QStringLiteral("Opening VelkMemory Virtual Disk Lab"),
                           QStringLiteral("VelkMemory Sanal Disk Laboratuvarı açılıyor")),
                      notInstalled(memory)});
  }
}

void VelkSuiteQuickActionsModel::addReaperChips(const std::optional<VelkReaperLiveStatus> &reaperStatus) {
  const VelkSuiteApp reaper = VelkSuiteApp::velkReaper;
  const QColor tint = groupTint(reaper);
  // Decides both the title and the emphasis. Unlike the thaw chip, this one is shown even without
  // a count: a status with 2 problematic applications gives an emphasized "Kill Frozen (2)", while
  // a count of 0 or a missing status gives a plain "Kill Frozen".
  const bool counted = reaperStatus && reaperStatus->problematicCount >= 1;
  // The status is read only when it is known to be present; otherwise the count stays empty and
  // unused.
  const QString count = counted ? QString::number(reaperStatus->problematicCount) : QString();
  // An emphasized chip draws its capsule at 0.3 opacity instead of 0.14 and writes in the bright
  // text colour, so the danger tint then shows only in the fill and the border.
  m_actions.append({4, reaper, K::reaperAllFrozen, Path::background,
                    counted ? text(QStringLiteral("Kill Frozen (") + count + QLatin1Char(')'),
                                   QStringLiteral("Donmuşları Öldür (") + count + QLatin1Char(')'))
                            : text(QStringLiteral("Kill Frozen"), QStringLiteral("Donmuşları Öldür")),
                    text(QStringLiteral("Terminate unresponsive or frozen apps via VelkReaper"),
                         QStringLiteral("Yanıt vermeyen/donmuş uygulamaları VelkReaper ile sonlandır")),
                    QStringLiteral("xmark.octagon.fill"), VelkGlassTokens::danger(), counted,
                    text(QStringLiteral("Sent Kill All Frozen command to VelkReaper"),
                         QStringLiteral("VelkReaper'e donmuş uygulamaları öldürme komutu gönderildi")),
                    cliUnavailable(reaper)});
  // As an overlay it goes through the mailbox, so its outcome is reported before the tap's handler
  // returns, and the success text means that the command was sent.
  m_actions.append({5, reaper, K::reaperOpenCrosshair, Path::overlay,
                    text(QStringLiteral("Target Window"), QStringLiteral("Pencere Hedefle")),
                    text(QStringLiteral("Activate VelkReaper crosshair to click-kill any frozen window"),
                         QStringLiteral("Herhangi bir donmuş pencereyi tıklayıp öldürmek için VelkReaper nişangahını aç")),
                    QStringLiteral("scope"), tint, false,
                    text(QStringLiteral("VelkReaper window targeter activated"),
                         QStringLiteral("VelkReaper pencere hedefleme nişangahı açıldı")),
                    notInstalled(reaper)});
  // The model does not know whether the panel is showing, so the one success text has to cover
  // both opening and closing it.
  m_actions.append(
      {6, reaper, K::reaperToggleQuickHUD, Path::overlay,
       text(QStringLiteral("Quick Kill HUD"), QStringLiteral("Hızlı Öldür HUD")),
       text(QStringLiteral("Toggle VelkReaper floating Quick Kill HUD"),
            QStringLiteral("VelkReaper yüzen Hızlı Öldürme panelini aç/kapat")),
       QStringLiteral("bolt.circle.fill"), tint, false,
       text(QStringLiteral("Toggled VelkReaper Quick HUD"), QStringLiteral("VelkReaper Hızlı Öldür HUD açıldı/kapatıldı")),
       notInstalled(reaper)});
  // When this chip is left out, the sensor group still starts at number 8.
  if (!m_compact) {
    m_actions.append(
        {7, reaper, K::reaperOpenAnalytics24h, Path::openWindow, text(QStringLiteral("24h Usage"), QStringLiteral("24s Analiz")),
         text(QStringLiteral("Open VelkReaper 24h CPU / RAM / Disk analytics"),
              QStringLiteral("VelkReaper 24 saatlik CPU / RAM / Disk analizini aç")),
         QStringLiteral("chart.bar.xaxis"), tint, false,
         text(QStringLiteral("Opening VelkReaper 24h Analytics"), QStringLiteral("VelkReaper 24 Saatlik Analiz açılıyor")),
         notInstalled(reaper)});
  }
}

// Takes no live status, so these chips depend only on the language and on whether the strip is
// compact.
void VelkSuiteQuickActionsModel::addSensorChips() {
  const VelkSuiteApp sensor = VelkSuiteApp::velkSensor;
  const QColor tint = groupTint(sensor);
  // The title is the same in both languages; the help and the feedback differ. As with the
  // reaper's panel, one text covers showing and hiding.
  m_actions.append(
      {8, sensor, K::sensorToggleHUD, Path::overlay, text(QStringLiteral("Sensor HUD"), QStringLiteral("Sensor HUD")),
       text(QStringLiteral("Show or hide the VelkSensor floating desktop telemetry HUD"),
            QStringLiteral("VelkSensor masaüstü yüzen sensör HUD'unu aç/kapat")),
       QStringLiteral("rectangle.inset.topright.filled"), tint, false,
       text(QStringLiteral("Toggled VelkSensor Floating HUD"), QStringLiteral("VelkSensor Masaüstü HUD açıldı/kapatıldı")),
       notInstalled(sensor)});
  // The last number of the full set; a compact strip ends with chip 8 when the sensor group is
  // available.
  if (!m_compact) {
    m_actions.append({9, sensor, K::sensorOpenThermalsPower, Path::openWindow,
                      text(QStringLiteral("Thermals & Fan"), QStringLiteral("Sıcaklık & Fan")),
                      text(QStringLiteral("Open VelkSensor live thermal sensors, fan RPM & power view"),
                           QStringLiteral("VelkSensor canlı sıcaklık sensörleri, fan RPM ve güç ekranını aç")),
                      QStringLiteral("thermometer.medium"), tint, false,
                      text(QStringLiteral("Opening VelkSensor Thermals & Power"),
                           QStringLiteral("VelkSensor Sıcaklık ve Fan ekranı açılıyor")),
                      notInstalled(sensor)});
  }
}
