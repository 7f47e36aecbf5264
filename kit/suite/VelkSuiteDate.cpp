// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteDate.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace VelkSuiteDate {

// Converts between QDateTime and the suite's UTC text form, and measures the gap between two
// moments. Writing rounds down to the whole second even before 1970: -1500 ms divides to -1 and is
// corrected to -2.
QString format(const QDateTime &date) {
  const qint64 seconds = date.toMSecsSinceEpoch() / 1000 - (date.toMSecsSinceEpoch() % 1000 < 0 ? 1 : 0);
  return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

std::optional<QDateTime> parse(const QString &text) {
  static const QRegularExpression form(
      QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|([+-])(\\d{2}):(\\d{2}))$"));
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch())
    return std::nullopt;
  // The pattern checks only digits; QDate and QTime refuse values such as month 13 or second 60.
  const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  if (!day.isValid() || !time.isValid())
    return std::nullopt;
  int offset = 0;
  if (m.captured(7) != QLatin1String("Z")) {
    const int hours = m.captured(9).toInt();
    const int minutes = m.captured(10).toInt();
    if (hours > 23 || minutes > 59)
      return std::nullopt;
    offset = (hours * 3600 + minutes * 60) * (m.captured(8) == QLatin1String("-") ? -1 : 1);
  }
  // A local time ahead of UTC is moved back: 12:00:00+02:00 has offset 7200 and becomes 10:00:00
  // UTC.
  return QDateTime(day, time, QTimeZone::utc()).addSecs(-offset);
}

double secondsBetween(const QDateTime &a, const QDateTime &b) {
  return std::fabs(static_cast<double>(a.toMSecsSinceEpoch() - b.toMSecsSinceEpoch()) / 1000.0);
}

} // namespace VelkSuiteDate
