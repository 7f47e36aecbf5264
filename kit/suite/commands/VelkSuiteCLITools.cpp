// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteCLITools.h"

#include "kit/suite/commands/VelkBinaryLocator.h"

#include <QCoreApplication>

namespace VelkSuiteCLITools {

namespace {

std::optional<QString> applicationResources() {
  // applicationDirPath needs an application object, so without one the locator gets no resources
  // folder.
  if (QCoreApplication::instance() == nullptr)
    return std::nullopt;
  return QCoreApplication::applicationDirPath();
}

} // namespace

// The order matters: cliExecutableURL tries the names from first to last.
QStringList cliBinaryNames(VelkSuiteApp app) {
  switch (app.value()) {
  case VelkSuiteApp::velkDatabase:
    return {QStringLiteral("vdb"), QStringLiteral("velkdatabase-cli"), QStringLiteral("velkdatabase")};
  case VelkSuiteApp::velkGit:
    return {QStringLiteral("velkgit"), QStringLiteral("velkgit-cli")};
  default:
    return {app.fileStem() + QStringLiteral("-cli"), app.fileStem()};
  }
}

std::optional<QString> cliExecutableURL(VelkSuiteApp app, const QStringList &extraSearchDirectories,
                                        const VelkSuiteAppEnvironment &env) {
  const QStringList names = cliBinaryNames(app);
  // A desktop entry names no folder of tools, so after the caller's folders comes the user's.
  QStringList folders = extraSearchDirectories;
  folders.append(env.homeDirectory() + QStringLiteral("/.local/bin"));
  // Folders are the outer loop, so an earlier folder beats a preferred name: "velkgit-cli" in the
  // caller's folder wins over "velkgit" in ~/.local/bin.
  for (const QString &folder : folders) {
    for (const QString &name : names) {
      const QString candidate = folder + QLatin1Char('/') + name;
      if (VelkBinaryLocator::isExecutableFile(candidate))
        return candidate;
    }
  }
  // Here the names are the outer loop: the locator searches its folders for one name before the
  // next is tried, so the preferred name wins wherever the locator finds it.
  for (const QString &name : names) {
    if (std::optional<QString> found = VelkBinaryLocator::locate(name, applicationResources(), {}))
      return found;
  }
  return std::nullopt;
}

bool isCLIAvailable(VelkSuiteApp app, const VelkSuiteAppEnvironment &env) { return cliExecutableURL(app, {}, env).has_value(); }

} // namespace VelkSuiteCLITools
