// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/commands/VelkSuiteUntrustedValues.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace VelkSuiteUntrustedValues {

std::optional<uid_t> processOwner(std::int32_t pid) {
  if (pid <= 0)
    return std::nullopt;
  struct stat st {};
  // Linux gives this directory to the process's effective user, which matches the geteuid()
  // comparison below.
  const QByteArray path = "/proc/" + QByteArray::number(pid);
  if (::stat(path.constData(), &st) != 0)
    return std::nullopt;
  return st.st_uid;
}

bool isAcceptableTargetPID(std::int32_t pid, pid_t receiver, const ProcessOwnerLookup &owner) {
  if (pid <= 1 || pid == receiver)
    return false;
  // The lookup runs only after the cheap tests, and an empty answer, a process that has gone,
  // counts as a refusal.
  const std::optional<uid_t> uid = owner(pid);
  return uid && *uid == ::geteuid();
}

bool looksLikeOption(const QString &value) { return value.startsWith(QLatin1Char('-')); }

std::optional<QString> canonicalExistingPath(const QString &path) {
  if (!path.startsWith(QLatin1Char('/')))
    return std::nullopt;
  // Qt returns an empty string when the file does not exist, which includes a link whose target is
  // missing.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty())
    return std::nullopt;
  return canonical;
}

} // namespace VelkSuiteUntrustedValues
