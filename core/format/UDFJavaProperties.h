// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>

// The court's editor keeps a document's UYAP verification code and registry number in a Java
// .properties file (the entry documentproperties.xml, whatever its name says): ISO 8859-1 text,
// "#" and "!" comment lines, "=", ":" or blanks between key and value, a line ending in a
// backslash continued on the next, and backslash escapes (\t, \n, \r, \f, \uXXXX; any other
// character after a backslash stands for itself).
namespace UDFJavaProperties {

// Whether `data` reads as a properties file rather than as XML: its first character that is not
// blank is no "<".
bool looksLikeProperties(QByteArrayView data);

// The key/value pairs; a key given twice keeps its last value. A "\u" not followed by four
// hexadecimal digits is kept as written.
QMap<QString, QString> read(QByteArrayView data);

}
