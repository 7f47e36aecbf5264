// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Makes the installed editor the desktop's default application for UYAP UDF files: the
// type's shared-mime-info package goes into the user's MIME database, which
// update-mime-database rebuilds, and xdg-mime records the desktop entry as the default.
class UDFDesktopRegistration {
public:
  struct Failure {
    bool notInstalled = false;
    QString detail; // the tool and why it failed
  };

  static QString desktopEntryName() { return QStringLiteral("velkudf.desktop"); }
  static QString mimeType() { return QStringLiteral("application/x-uyap-udf"); }
  static QString mimePackageName() { return QStringLiteral("velkudf.xml"); }

  virtual ~UDFDesktopRegistration() = default;

  // Nothing on success.
  virtual QCoro::Task<std::optional<Failure>> registerAsDefault();

  // The tools, replaceable for tests.
  QString updateMimeDatabaseProgram = QStringLiteral("update-mime-database");
  QString xdgMimeProgram = QStringLiteral("xdg-mime");

protected:
  // Runs `program` with `arguments` (never through a shell); nothing when it exits with 0.
  virtual QCoro::Task<std::optional<QString>> runTool(QString program, QStringList arguments);
};
