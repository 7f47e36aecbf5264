// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The suite's one date form: an internet date-time in UTC with whole seconds,
// "2026-03-01T10:00:05Z". Fractions of a second are dropped on the way out.
namespace VelkSuiteDate {
QString format(const QDateTime &date);
// "yyyy-MM-ddTHH:mm:ss" followed by "Z" or a "+hh:mm"/"-hh:mm" offset; nothing else.
std::optional<QDateTime> parse(const QString &text);
// |a - b| in seconds, with milliseconds.
double secondsBetween(const QDateTime &a, const QDateTime &b);
}
