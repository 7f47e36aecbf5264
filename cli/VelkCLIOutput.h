// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIStatus.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Why a step produced nothing: a failure's description.
struct VelkCLIProblem {
  QString text;
};

// The only writers of standard output and standard error (UTF-8, unbuffered by Qt).
namespace VelkCLIOutput {

// `text` and one "\n" on standard output.
void printLine(const QString &text);

// `bytes` exactly as they are on standard output, nothing added.
void printBytes(const QByteArray &bytes);

// `text` and one "\n" on standard error.
void printErrorLine(const QString &text);

// The error exit: "Hata: " + `text` on standard error; returns the failure status for the
// command to hand back to main.
VelkCLIStatus fail(const QString &text);

// Pretty-printed JSON of an object or array with sorted keys, then "\n". A value that cannot
// be written faithfully (a number that is not finite) prints nothing and fails like any
// other error; success otherwise.
VelkCLIStatus printJSON(const QJsonValue &value);

// `text` without C0 controls, DEL and C1 controls: names and paths from outside are shown
// through this so that they cannot move the cursor or reprogram the terminal.
QString printable(const QString &text);

// The error exit for a problem.
VelkCLIStatus fail(const VelkCLIProblem &problem);

// Makes sure everything written so far has left the process.
void flush();

// The exit status of a run that ended with `status`, once everything written has left the
// process: output that could not be written (a full disk, a closed pipe) is a failure, said on
// standard error, and never a success.
int finish(int status);

}
