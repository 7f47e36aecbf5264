// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkBinaryLocator.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace VelkBinaryLocator {

// Builds the complete list of candidate paths first, then checks them on disk and returns the
// first that passes. The order in which locate appends folders is therefore the search priority,
// and a tool in an earlier folder hides one of the same name later. The folder list here is a
// function-local static, so the returned reference stays valid between calls.
const QStringList &fixedDirectories() {
  // Homebrew on Linux installs under the linuxbrew user's home.
  static const QStringList folders{QStringLiteral("/home/linuxbrew/.linuxbrew/bin"), QStringLiteral("/usr/local/bin"),
                                   QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
  return folders;
}

bool isExecutableFile(const QString &path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  // Directories usually carry the execute bit too, so access alone would accept a folder named
  // like the tool.
  return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.constData(), X_OK) == 0;
}

QStringList searchPathDirectories(const QString &pathValue) {
  QStringList folders;
  // "/a::bin:/b" gives /a and /b: the split drops the empty entry, the leading-slash check drops
  // bin.
  for (const QString &entry : pathValue.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (entry.startsWith(QLatin1Char('/')))
      folders.append(entry);
  }
  return folders;
}

std::optional<QString> locate(const QString &name, const std::optional<QString> &resourcesDirectory,
                              const QStringList &extraSearchDirectories) {
  // A name with a slash would leave the folder it is appended to.
  if (name.isEmpty() || name.contains(QLatin1Char('/')))
    return std::nullopt;
  QStringList candidates;
  if (resourcesDirectory) {
    // With resources folder /r and name tool, /r/bin/tool is tried before /r/tool.
    candidates.append(*resourcesDirectory + QStringLiteral("/bin/") + name);
    candidates.append(*resourcesDirectory + QLatin1Char('/') + name);
  }
  for (const QString &folder : extraSearchDirectories)
    candidates.append(folder + QLatin1Char('/') + name);
  for (const QString &folder : fixedDirectories())
    candidates.append(folder + QLatin1Char('/') + name);
  if (qEnvironmentVariableIsSet("PATH")) {
    for (const QString &folder : searchPathDirectories(qEnvironmentVariable("PATH")))
      candidates.append(folder + QLatin1Char('/') + name);
  }
  for (const QString &candidate : candidates) {
    if (isExecutableFile(candidate))
      return candidate;
  }
  return std::nullopt;
}

} // namespace VelkBinaryLocator
