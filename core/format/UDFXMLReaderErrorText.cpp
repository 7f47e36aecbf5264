// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLReaderErrorText.h"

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

struct Translation {
  QRegularExpression reader;
  QString turkish;
};

// The wording as a pattern: its words literally, each "%n" a group that takes what it quotes.
QRegularExpression matcher(const QString &wording) {
  static const QRegularExpression placeholder(QStringLiteral("%[12]"));
  QString pattern = QStringLiteral("^");
  qsizetype from = 0;
  for (QRegularExpressionMatchIterator it = placeholder.globalMatch(wording); it.hasNext();) {
    const QRegularExpressionMatch found = it.next();
    pattern += QRegularExpression::escape(wording.mid(from, found.capturedStart() - from)) + QStringLiteral("(.*)");
    from = found.capturedEnd();
  }
  pattern += QRegularExpression::escape(wording.mid(from)) + QLatin1Char('$');
  return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QList<Translation> translations() {
  QList<Translation> list;
  for (const Wording &wording : kWordings) {
    list.append({matcher(QString::fromUtf8(wording.reader)), QString::fromUtf8(wording.turkish)});
  }
  return list;
}

// The reader names what it expected as a list of quoted tokens joined with English words
// ("'a', 'b', or 'c'").
QString quotedList(QString list) {
  return list.replace(QStringLiteral("', or '"), QStringLiteral("' ya da '")).replace(QStringLiteral("' or '"), QStringLiteral("' ya da '"));
}

}

QString inTurkish(const QString &readerDescription) {
  static const QList<Translation> table = translations();
  for (const Translation &translation : table) {
    const QRegularExpressionMatch match = translation.reader.match(readerDescription);
    if (!match.hasMatch()) {
      continue;
    }
    QString said = translation.turkish;
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
      said.replace(QLatin1Char('%') + QString::number(group), quotedList(match.captured(group)));
    }
    return said;
  }
  return readerDescription;
}

}
