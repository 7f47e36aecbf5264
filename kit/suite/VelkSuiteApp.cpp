// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteApp.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QJsonValue>
#include <QProcess>
#include <QThread>
#include <QVariantMap>

#include <utility>

namespace {

// The two fixed strings of one application; the file stem, bundle identifier and desktop-entry
// name are derived from rawValue.
struct Row {
  QString rawValue;
  QString symbolName;
};

// The rows must stand in the order of VelkSuiteApp::Case, since the case value is the index:
// velkSensor is 2 and takes the third row. An application added or moved in the enum needs the
// same change here and, when added, a new count. The table is built on first use and lives until
// the program ends, which is why rawValue() can return a reference into it.
const std::array<Row, VelkSuiteApp::count> &rows() {
  static const std::array<Row, VelkSuiteApp::count> table{{
      {QStringLiteral("VelkReaper"), QStringLiteral("xmark.octagon.fill")},
      {QStringLiteral("VelkMemory"), QStringLiteral("memorychip.fill")},
      {QStringLiteral("VelkSensor"), QStringLiteral("waveform.path.ecg")},
      {QStringLiteral("VelkClipboard"), QStringLiteral("doc.on.clipboard")},
      {QStringLiteral("VelkLauncher"), QStringLiteral("square.grid.3x3.fill")},
      {QStringLiteral("VelkWindows"), QStringLiteral("macwindow.on.rectangle")},
      {QStringLiteral("VelkWorkSession"), QStringLiteral("timer")},
      {QStringLiteral("VelkPlanner"), QStringLiteral("checklist.checked")},
      {QStringLiteral("VelkNotes"), QStringLiteral("note.text")},
      {QStringLiteral("VelkMail"), QStringLiteral("envelope.fill")},
      {QStringLiteral("VelkCalendar"), QStringLiteral("calendar")},
      {QStringLiteral("VelkContacts"), QStringLiteral("person.crop.circle")},
      {QStringLiteral("VelkFiles"), QStringLiteral("folder.fill")},
      {QStringLiteral("VelkArchive"), QStringLiteral("archivebox.fill")},
      {QStringLiteral("VelkBackup"), QStringLiteral("externaldrive.fill.badge.timemachine")},
      {QStringLiteral("VelkVault"), QStringLiteral("lock.shield.fill")},
      {QStringLiteral("VelkNetwork"), QStringLiteral("network")},
      {QStringLiteral("VelkBattery"), QStringLiteral("battery.100")},
      {QStringLiteral("VelkDisplay"), QStringLiteral("display")},
      {QStringLiteral("VelkCapture"), QStringLiteral("camera.viewfinder")},
      {QStringLiteral("VelkRecorder"), QStringLiteral("record.circle")},
      {QStringLiteral("VelkTranslate"), QStringLiteral("character.bubble.fill")},
      {QStringLiteral("VelkDictionary"), QStringLiteral("character.book.closed.fill")},
      {QStringLiteral("VelkReader"), QStringLiteral("book.fill")},
      {QStringLiteral("VelkScanner"), QStringLiteral("doc.viewfinder")},
      {QStringLiteral("VelkPDF"), QStringLiteral("doc.richtext.fill")},
      {QStringLiteral("VelkPhotos"), QStringLiteral("photo.on.rectangle")},
      {QStringLiteral("VelkRadio"), QStringLiteral("radio.fill")},
      {QStringLiteral("VelkPlayer"), QStringLiteral("music.note.list")},
      {QStringLiteral("VelkPodcast"), QStringLiteral("mic.fill")},
      {QStringLiteral("VelkSoundBoard"), QStringLiteral("slider.horizontal.3")},
      {QStringLiteral("VelkKnowledge"), QStringLiteral("brain.head.profile")},
      {QStringLiteral("VelkJournal"), QStringLiteral("book.closed.fill")},
      {QStringLiteral("VelkHabits"), QStringLiteral("repeat.circle.fill")},
      {QStringLiteral("VelkFinance"), QStringLiteral("chart.line.uptrend.xyaxis")},
      {QStringLiteral("VelkWeather"), QStringLiteral("cloud.sun.fill")},
      {QStringLiteral("VelkClock"), QStringLiteral("clock.fill")},
      {QStringLiteral("VelkTerminal"), QStringLiteral("terminal.fill")},
      {QStringLiteral("VelkCode"), QStringLiteral("chevron.left.forwardslash.chevron.right")},
      {QStringLiteral("VelkGit"), QStringLiteral("arrow.triangle.branch")},
      {QStringLiteral("VelkDatabase"), QStringLiteral("cylinder.split.1x2.fill")},
      {QStringLiteral("VelkServer"), QStringLiteral("server.rack")},
      {QStringLiteral("VelkDeploy"), QStringLiteral("shippingbox.fill")},
      {QStringLiteral("VelkMonitor"), QStringLiteral("gauge.with.dots.needle.67percent")},
      {QStringLiteral("VelkCleaner"), QStringLiteral("sparkles")},
      {QStringLiteral("VelkUpdater"), QStringLiteral("arrow.down.circle.fill")},
      {QStringLiteral("VelkFonts"), QStringLiteral("textformat")},
      {QStringLiteral("VelkColors"), QStringLiteral("paintpalette.fill")},
      {QStringLiteral("VelkShortcuts"), QStringLiteral("keyboard.fill")},
      {QStringLiteral("VelkConsole"), QStringLiteral("bubble.left.and.bubble.right.fill")},
  }};
  return table;
}

// The session's well-known bus names: a running desktop application owns its application id.
QList<VelkRunningApp> sessionBusApplications() {
  QList<VelkRunningApp> result;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus the list is empty, so matching finds nothing running and launch goes on
  // to the installed entry.
  if (!bus.isConnected() || bus.interface() == nullptr)
    return result;
  const QStringList names = bus.interface()->registeredServiceNames().value();
  for (const QString &name : names) {
    // Names that begin with a colon, such as ":1.42", are unique connection names the bus hands
    // out, not application ids. The display name stays empty, so in a real session matches()
    // decides by bus name alone.
    if (!name.startsWith(QLatin1Char(':')))
      result.append(VelkRunningApp{name, std::nullopt});
  }
  return result;
}

// org.freedesktop.Application.Activate on the program's bus name, sent without waiting.
bool activateOverSessionBus(const VelkRunningApp &running) {
  if (!running.bundleIdentifier)
    return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return false;
  const QString name = *running.bundleIdentifier;
  // The object path is the application id with slashes for dots: "com.quorvane.velkmail" becomes
  // "/com/quorvane/velkmail". The copy is needed because replace changes the string it is called
  // on, and name is still used as the destination.
  const QString path = QLatin1Char('/') + QString(name).replace(QLatin1Char('.'), QLatin1Char('/'));
  QDBusMessage call = QDBusMessage::createMethodCall(name, path, QStringLiteral("org.freedesktop.Application"),
                                                     QStringLiteral("Activate"));
  // Activate takes a map of platform data; the argument has to be there even when it is empty, or
  // the call's signature does not match.
  call << QVariantMap();
  // True means the message was queued for sending, not that the program received it or came to the
  // front.
  return bus.send(call);
}

} // namespace

// Fills all five functions. Any environment passed instead must set those that the called method
// uses, because calling an empty std::function throws.
VelkSuiteAppEnvironment VelkSuiteAppEnvironment::session() {
  VelkSuiteAppEnvironment env;
  env.homeDirectory = [] { return QDir::homePath(); };
  env.systemApplicationsDirectory = [] { return QStringLiteral("/usr/share/applications"); };
  env.runningApplications = sessionBusApplications;
  env.activate = activateOverSessionBus;
  // The result tells whether the gio process could be started, not whether the application itself
  // came up.
  env.open = [](const QString &path) { return QProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), path}); };
  return env;
}

namespace {
// Expands the indices 0 to count - 1 into one application each. This relies on the enum values
// running from 0 without gaps.
template <size_t... I> constexpr std::array<VelkSuiteApp, sizeof...(I)> everyCase(std::index_sequence<I...>) {
  return {VelkSuiteApp(static_cast<VelkSuiteApp::Case>(I))...};
}
} // namespace

const std::array<VelkSuiteApp, VelkSuiteApp::count> &VelkSuiteApp::allCases() {
  static constexpr std::array<VelkSuiteApp, count> cases = everyCase(std::make_index_sequence<count>());
  return cases;
}

// Walks the applications in enum order and compares exactly, so "VelkMail" is found while
// "velkmail" gives nothing.
std::optional<VelkSuiteApp> VelkSuiteApp::fromRawValue(QStringView raw) {
  for (const VelkSuiteApp app : allCases()) {
    if (app.rawValue() == raw)
      return app;
  }
  return std::nullopt;
}

const QString &VelkSuiteApp::rawValue() const { return rows()[m_case].rawValue; }

// "VelkPDF" becomes "velkpdf". The bundle identifier and the desktop-entry name build on this, so
// a changed raw value changes them as well.
QString VelkSuiteApp::fileStem() const { return rawValue().toLower(); }

QString VelkSuiteApp::bundleIdentifier() const { return QStringLiteral("com.quorvane.") + fileStem(); }

QString VelkSuiteApp::symbolName() const { return rows()[m_case].symbolName; }

QString VelkSuiteApp::desktopEntryName() const { return bundleIdentifier() + QStringLiteral(".desktop"); }

// The order of the candidates is the rule: an entry in the user's folder wins over one of the same
// name in the system's folder. Only the existence of the file is checked, not its contents.
std::optional<QString> VelkSuiteApp::installedURL(const VelkSuiteAppEnvironment &env) const {
  const QStringList candidates{
      env.homeDirectory() + QStringLiteral("/.local/share/applications/") + desktopEntryName(),
      env.systemApplicationsDirectory() + QLatin1Char('/') + desktopEntryName(),
  };
  for (const QString &path : candidates) {
    if (QFileInfo::exists(path))
      return path;
  }
  return std::nullopt;
}

bool VelkSuiteApp::isInstalled(const VelkSuiteAppEnvironment &env) const { return installedURL(env).has_value(); }

// Either the bus name or the display name is enough, both compared without regard to case. An
// absent field never matches, so a program with neither is nobody's.
bool VelkSuiteApp::matches(const VelkRunningApp &running) const {
  if (running.bundleIdentifier && running.bundleIdentifier->compare(bundleIdentifier(), Qt::CaseInsensitive) == 0)
    return true;
  return running.localizedName && running.localizedName->compare(rawValue(), Qt::CaseInsensitive) == 0;
}

bool VelkSuiteApp::isRunning(const VelkSuiteAppEnvironment &env) const {
  const QList<VelkRunningApp> running = env.runningApplications();
  return std::any_of(running.begin(), running.end(), [this](const VelkRunningApp &r) { return matches(r); });
}

// Tries the running program first and the desktop entry second, so an application that is already
// up is activated rather than started again.
bool VelkSuiteApp::launch(const VelkSuiteAppEnvironment &env) const {
  const QCoreApplication *app = QCoreApplication::instance();
  // Also refuses when no QCoreApplication exists yet, as there is then no main thread to compare
  // with.
  if (app == nullptr || QThread::currentThread() != app->thread())
    return false;
  for (const VelkRunningApp &running : env.runningApplications()) {
    if (matches(running)) {
      // The first match ends the search whatever activate answers; the desktop entry is not tried
      // after it.
      env.activate(running);
      return true;
    }
  }
  const std::optional<QString> location = installedURL(env);
  if (!location)
    return false;
  // Here too the answer of open is not passed on: true means that an entry was found and its start
  // was requested.
  env.open(*location);
  return true;
}

// Stored as the display name rather than the enum number, so reordering the cases does not change
// the meaning of saved data.
QJsonValue VelkSuiteApp::toJson() const { return rawValue(); }

std::optional<VelkSuiteApp> VelkSuiteApp::fromJson(const QJsonValue &value) {
  // Numbers, null and other types are turned away here; a string that names no application gives
  // nothing in the next step.
  if (!value.isString())
    return std::nullopt;
  return fromRawValue(value.toString());
}

// Hashes the raw value, so equal applications get equal hashes as QHash and QSet require.
size_t qHash(VelkSuiteApp app, size_t seed) noexcept { return qHash(app.rawValue(), seed); }
