// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkAutostartEntry.h"

namespace VelkAutostartEntry {

namespace {

// An argument of the Exec key: always in double quotes, with the characters that keep a meaning
// inside them escaped by a backslash; "%" is doubled so that it is no field code. Line breaks
// cannot be written in a desktop entry at all and end the argument's text there.
QString quotedArgument(const QString &argument) {
  QString quoted = QStringLiteral("\"");
  for (const QChar c : argument) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      break;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
      quoted += QLatin1Char('\\');
    }
    quoted += c;
    if (c == QLatin1Char('%')) {
      quoted += QLatin1Char('%');
    }
  }
  quoted += QLatin1Char('"');
  return quoted;
}

// The value of a string key: a backslash and the control characters written as escapes.
QString escapedValue(const QString &value) {
  QString escaped;
  for (const QChar c : value) {
    if (c == QLatin1Char('\\')) {
      escaped += QStringLiteral("\\\\");
    } else if (c == QLatin1Char('\n')) {
      escaped += QStringLiteral("\\n");
    } else if (c == QLatin1Char('\r')) {
      escaped += QStringLiteral("\\r");
    } else if (c == QLatin1Char('\t')) {
      escaped += QStringLiteral("\\t");
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Exec values are unescaped as strings first, so each backslash of the quoting is doubled.
QString execValue(const QString &program, const QStringList &arguments) {
  QStringList parts{quotedArgument(program)};
  for (const QString &argument : arguments) {
    parts.append(quotedArgument(argument));
  }
  return parts.join(QLatin1Char(' ')).replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

}

QByteArray text(const QString &name, const QString &program, const QStringList &arguments) {
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + escapedValue(name) +
                        QStringLiteral("\nExec=") + execValue(program, arguments) +
                        QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
  return entry.toUtf8();
}

bool isActive(const QByteArray &text) {
  bool inMainGroup = false;
  bool sawMainGroup = false;
  for (const QByteArray &raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('[')) {
      inMainGroup = line == "[Desktop Entry]";
      sawMainGroup = sawMainGroup || inMainGroup;
      continue;
    }
    if (!inMainGroup) {
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) {
      continue;
    }
    const QByteArray key = line.left(equals).trimmed();
    const QByteArray value = line.mid(equals + 1).trimmed();
    if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
      return false;
    }
  }
  return sawMainGroup;
}

QString fileId(const QString &candidate) {
  QString id;
  for (const QChar c : candidate) {
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
        c == QLatin1Char('_')) {
      id += c;
    }
  }
  while (id.startsWith(QLatin1Char('.'))) {
    id.remove(0, 1);
  }
  return id;
}

}
