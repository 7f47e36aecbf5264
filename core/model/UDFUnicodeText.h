// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

// Text helpers shared by the model: equality by canonical equivalence and the Unicode
// White_Space set that trimming, word counts and blank tests use.
namespace UDFUnicodeText {

// Equal under Unicode canonical equivalence (compared in NFC): a precomposed letter equals
// the same letter written with a combining mark.
bool equal(const QString &a, const QString &b);
bool equal(const std::optional<QString> &a, const std::optional<QString> &b);
bool equal(const QMap<QString, QString> &a, const QMap<QString, QString> &b);

// The NFC form, the form in which texts are hashed.
QString canonical(const QString &text);

// Unicode's White_Space property: blanks, tab, no-break and other spaces, and the line
// breaks U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isWhiteSpace(char32_t scalar);

// `text` without White_Space characters at either end.
QString trimmed(QStringView text);
// The same as a view into `text`, without a copy.
QStringView trimmedView(QStringView text);

// True when `text` holds nothing but White_Space characters.
bool isBlank(QStringView text);

}
