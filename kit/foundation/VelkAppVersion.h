// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/foundation/VelkSemVer.h"

#include <QString>
#include <QVariant>

#include <optional>

// The running application's version and build number.
struct VelkAppVersion {
  QString shortVersion; // e.g. 1.2.3
  QString buildNumber;  // e.g. 123

  bool operator==(const VelkAppVersion &) const = default;

  // The version the build stamped into the program (VelkUDFVersion.h), each value replaced
  // by its fallback when it is empty.
  static VelkAppVersion current(const QString &fallbackVersion = QStringLiteral("1.0.0"),
                                const QString &fallbackBuild = QStringLiteral("100"));

  // The version from two stored values: each is trimmed when it is a text; a value that is
  // missing, not a text or blank after trimming gives its fallback unchanged.
  static VelkAppVersion fromValues(const QVariant &shortVersion, const QVariant &buildNumber, const QString &fallbackVersion,
                                   const QString &fallbackBuild);

  QString tag() const;             // v1.2.3
  QString detailedDisplay() const; // v1.2.3 (123)
  std::optional<VelkSemVer> semVer() const;
};
