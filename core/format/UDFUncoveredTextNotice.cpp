// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFUncoveredTextNotice.h"

namespace {

// Long enough to tell which sentence it is, short enough for one line of a message.
constexpr qsizetype kExcerptLength = 60;

QString quoted(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

}

std::optional<UDFUncoveredTextNotice> UDFUncoveredTextNotice::of(const UDFDocument &document) {
  const QString kept = document.uncoveredText.trimmed();
  if (kept.isEmpty()) {
    return std::nullopt;
  }
  QString excerpt = kept.simplified();
  if (excerpt.size() > kExcerptLength) {
    // Cut between words where one ends in the latter half, so that no word is shown cut.
    const qsizetype space = excerpt.lastIndexOf(QLatin1Char(' '), kExcerptLength);
    excerpt = excerpt.left(space > kExcerptLength / 2 ? space : kExcerptLength).trimmed() + QStringLiteral("\u2026");
  }
  return UDFUncoveredTextNotice{kept.size(), excerpt};
}

QString UDFUncoveredTextNotice::describeTR() const {
  return QStringLiteral("Dosyanın metnindeki ") + QString::number(characterCount) +
         QStringLiteral(" karakter hiçbir paragrafa bağlı olmadığından kaydedilmedi: ") + quoted(excerpt);
}

QString UDFUncoveredTextNotice::describeEN() const {
  return QString::number(characterCount) +
         QStringLiteral(" characters of the file's text belong to no paragraph and were not saved: ") + quoted(excerpt);
}
