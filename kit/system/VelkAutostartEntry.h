// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The XDG autostart desktop entry that starts an application when the user logs in.
namespace VelkAutostartEntry {

// The entry's text: the application's name and its program with `arguments`, quoted so that
// no character of a path becomes a field code or splits an argument.
QByteArray text(const QString &name, const QString &program, const QStringList &arguments = {});
// Whether an entry's text still starts the program: not hidden and not switched off.
bool isActive(const QByteArray &text);
// A file name (without ".desktop") of letters, digits, ".", "-" and "_" only.
QString fileId(const QString &candidate);

}
