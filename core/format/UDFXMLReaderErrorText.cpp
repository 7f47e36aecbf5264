// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLReaderErrorText.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

namespace UDFXMLReaderErrorText {
namespace {

struct Wording {
  const char *reader; // "%1" and "%2" stand for what the reader quotes
  const char *turkish;
};

// Every description the reader gives of a malformed document.
constexpr Wording kWordings[] = {
    {"Opening and ending tag mismatch.", "Açılış ve kapanış etiketleri eşleşmiyor."},
    {"Start tag expected.", "Başlangıç etiketi bekleniyordu."},
    {"Entity expands to more characters than the entity expansion limit.",
     "Bir varlık, varlık genişletme sınırından daha fazla karaktere genişliyor."},
    {"Self-referencing entity detected.", "Kendine başvuran bir varlık bulundu."},
    {"Recursive entity detected.", "Kendine başvuran bir varlık bulundu."},
    {"Premature end of document.", "Belge erken bitiyor."},
    {"Invalid document.", "Geçersiz belge."},
    {"Extra content at end of document.", "Belgenin sonunda fazladan içerik var."},
    {"Attribute '%1' redefined.", "'%1' özniteliği ikinci kez tanımlanmış."},
    {"Expected %1, but got '%2'.", "%1 bekleniyordu, ancak '%2' bulundu."},
    {"Unexpected '%1'.", "Beklenmeyen '%1'."},
    {"Expected character data.", "Karakter verisi bekleniyordu."},
    {"Invalid entity value.", "Geçersiz varlık değeri."},
    {"Invalid XML version string.", "Geçersiz XML sürümü."},
    {"Unsupported XML version.", "Desteklenmeyen XML sürümü."},
    {"Encoding %1 is unsupported", "%1 kodlaması desteklenmiyor"},
    {"%1 is an invalid encoding name.", "%1 geçerli bir kodlama adı değil."},
    {"Namespace prefix '%1' not declared", "'%1' ad alanı öneki bildirilmemiş"},
    {"Illegal namespace declaration.", "Geçersiz ad alanı bildirimi."},
    {"Unexpected character '%1' in public id literal.", "Genel kimlikte beklenmeyen '%1' karakteri."},
    {"Encountered incorrectly encoded content.", "Yanlış kodlanmış içerik var."},
    {"Sequence ']]>' not allowed in content.", "İçerikte ']]>' dizisi bulunamaz."},
    {"The standalone pseudo attribute must appear after the encoding.",
     "standalone özniteliği encoding özniteliğinden sonra gelmeli."},
    {"Invalid attribute in XML declaration.", "XML bildiriminde geçersiz öznitelik."},
    {"Standalone accepts only yes or no.", "standalone yalnızca yes ya da no olabilir."},
    {"Invalid XML character.", "Geçersiz XML karakteri."},
    {"Invalid XML name.", "Geçersiz XML adı."},
    {"Entity '%1' not declared.", "'%1' varlığı bildirilmemiş."},
    {"Invalid character reference.", "Geçersiz karakter başvurusu."},
    {"NDATA in parameter entity declaration.", "Parametre varlığı bildiriminde NDATA olamaz."},
    {"XML declaration not at start of document.", "XML bildirimi belgenin başında değil."},
    {"%1 is an invalid processing instruction name.", "%1 geçerli bir işleme talimatı adı değil."},
    {"Invalid processing instruction name.", "Geçersiz işleme talimatı adı."},
    {"%1 is an invalid PUBLIC identifier.", "%1 geçerli bir PUBLIC kimliği değil."},
    {"Reference to unparsed entity '%1'.", "Ayrıştırılmamış '%1' varlığına başvuru."},
    {"Reference to external entity '%1' in attribute value.", "Öznitelik değerinde dış '%1' varlığına başvuru."},
};

// The wording as a pattern: its words literally, each "%n" a group named "pn" that takes what
// it quotes (a catalogue may put them in another order).
QRegularExpression matcher(const QString &wording) {
  static const QRegularExpression placeholder(QStringLiteral("%([12])"));
  QString pattern = QStringLiteral("^");
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = placeholder.globalMatch(wording); it.hasNext();) {
    const QRegularExpressionMatch found = it.next();
    pattern += QRegularExpression::escape(wording.mid(from, found.capturedStart() - from)) + QStringLiteral("(?<p") +
               found.captured(1) + QStringLiteral(">.*)");
    from = found.capturedEnd();
  }
  pattern += QRegularExpression::escape(wording.mid(from)) + QLatin1Char('$');
  return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// The reader says its texts through Qt's catalogue (context "QXmlStream"), so that an
// application with Qt's Turkish, or any other, catalogue installed gets that catalogue's words
// instead of the English ones. A wording is known in both.
QString asTheReaderSaysIt(const char *source, const char *disambiguation = nullptr) {
  return QCoreApplication::translate("QXmlStream", source, disambiguation);
}

// The reader names what it expected as a list of quoted tokens joined by words of its own
// ("'a', 'b', or 'c'"); the joins are said here, whichever language the reader used. Each
// join runs from the quote that closes one token to the one that opens the next.
QString quotedList(QString list) {
  const QString quoted = asTheReaderSaysIt("'%1'", "expected");
  const QString closing = quoted.mid(quoted.indexOf(QLatin1String("%1")) + 2);
  const struct {
    const char *pattern;
    const char *ours;
  } joins[] = {{"%1, or '%2'", "' ya da '"}, {"%1 or '%2'", "' ya da '"}, {"%1, '%2'", "', '"}};
  for (const auto &join : joins) {
    for (const QString &said : {QString::fromLatin1(join.pattern), asTheReaderSaysIt(join.pattern, "expected")}) {
      const qsizetype first = said.indexOf(QLatin1String("%1"));
      const qsizetype second = said.indexOf(QLatin1String("%2"));
      if (first < 0 || second < first) {
        continue;
      }
      const QString between = closing + said.mid(first + 2, second - first - 2);
      if (!between.isEmpty()) {
        list.replace(between, QString::fromUtf8(join.ours));
      }
    }
  }
  return list;
}

QString translated(const Wording &wording, const QRegularExpressionMatch &match) {
  QString said = QString::fromUtf8(wording.turkish);
  for (const QString &number : {QStringLiteral("1"), QStringLiteral("2")}) {
    if (const QString quoted = match.captured(QLatin1Char('p') + number); !quoted.isNull()) {
      said.replace(QLatin1Char('%') + number, quotedList(quoted));
    }
  }
  return said;
}
}

QString inTurkish(const QString &readerDescription) {
  static const QList<QRegularExpression> english = [] {
    QList<QRegularExpression> list;
    for (const Wording &wording : kWordings) {
      list.append(matcher(QString::fromUtf8(wording.reader)));
    }
    return list;
  }();
  for (qsizetype i = 0; i < english.size(); ++i) {
    const Wording &wording = kWordings[i];
    QRegularExpressionMatch match = english[i].match(readerDescription);
    if (!match.hasMatch()) {
      const QString said = asTheReaderSaysIt(wording.reader);
      if (said == QLatin1String(wording.reader)) {
        continue;
      }
      match = matcher(said).match(readerDescription);
    }
    if (match.hasMatch()) {
      return translated(wording, match);
    }
  }
  return readerDescription;
}

}
