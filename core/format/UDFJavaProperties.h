// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>

// The court's editor keeps a document's UYAP verification code and registry number in a Java
// properties file (the entry documentproperties.xml), in either of the two forms Java writes.
// The text form (Properties.store), whatever the entry's name says: ISO 8859-1 text, "#" and "!"
// comment lines, "=", ":" or blanks between key and value, a line ending in a backslash continued
// on the next, and backslash escapes (\t, \n, \r, \f, \uXXXX; any other character after a
// backslash stands for itself). The XML form (Properties.storeToXML): a "properties" element
// holding an optional "comment" and one "entry" element per pair, its "key" attribute the key and
// its text the value.
namespace UDFJavaProperties {

// Whether `data` reads as a properties file rather than as XML: its first character that is not
// blank is no "<".
bool looksLikeProperties(QByteArrayView data);

// The key/value pairs; a key given twice keeps its last value. A "\u" not followed by four
// hexadecimal digits is kept as written.
QMap<QString, QString> read(QByteArrayView data);

// Whether `data` is XML whose root element is "properties": the XML form.
bool isXMLForm(QByteArrayView data);

// The pairs of the XML form as Properties.loadFromXML reads them: each entry's text exactly as
// written, entities and character references resolved, nothing trimmed, an empty entry an empty
// value; the comment is no pair, and a key given twice keeps its last value. Where Java would
// refuse the whole file (an entry without a key, an element of another name, an XML fault) the
// rest is still read, as far as it goes: what the file holds is told all the same.
QMap<QString, QString> readXML(QByteArrayView data);

}
