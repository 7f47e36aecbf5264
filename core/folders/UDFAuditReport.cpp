// SPDX-License-Identifier: LicenseRef-Proprietary
// The Markdown audit report of a batch signature check.
#include "core/analysis/UDFMarkdownText.h"
#include "core/folders/UDFCaseFolderService.h"

#include <algorithm>

namespace UDFCaseFolderService {
namespace {

const QString kEmDash = QStringLiteral("\u2014");
constexpr qsizetype kShownHashLength = 16;

QString statusLabel(UDFSignatureStatus status) {
  switch (status) {
  case UDFSignatureStatus::unsigned_:
    return QStringLiteral("\u2014 İmzasız");
  case UDFSignatureStatus::verifiedTrusted:
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    return QStringLiteral("\u2713 Bütünlük Geçerli");
  case UDFSignatureStatus::invalidOrTampered:
    return QStringLiteral("\u2717 GEÇERSİZ / DEĞİŞTİRİLMİŞ");
  case UDFSignatureStatus::malformed:
    return QStringLiteral("\u26A0 Okuma/İmza Hatası");
  }
  return {};
}

// `text` as inline code inside a table cell. Outside text (a Linux file name may hold "|",
// backticks or line breaks) must neither end the cell nor the code span: the delimiter is one
// backtick longer than the longest run inside, padded with a space where the text itself
// begins or ends with a backtick. Ordinary names get plain single backticks.
QString codeCell(const QString &text) {
  const QString body = UDFMarkdownText::inlineText(text);
  qsizetype longest = 0;
  qsizetype run = 0;
  for (const QChar c : body) {
    run = c == u'`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const QString fence(longest + 1, u'`');
  const bool pad = body.startsWith(u'`') || body.endsWith(u'`') ||
                   (body.size() > 1 && body.startsWith(u' ') && body.endsWith(u' ') && !body.trimmed().isEmpty());
  const QString space = pad ? QStringLiteral(" ") : QString();
  return fence + space + body + space + fence;
}

QString signersCell(const QStringList &names) {
  if (names.isEmpty()) {
    return kEmDash;
  }
  QStringList cells;
  for (const QString &name : names) {
    cells.append(UDFMarkdownText::inlineText(name));
  }
  return cells.join(QStringLiteral(", "));
}

QString row(const UDFBatchVerifyItem &item) {
  const QString hash = item.sha256.isEmpty() ? kEmDash : item.sha256.left(kShownHashLength);
  return QStringLiteral("| ") + codeCell(item.relativePath) + QStringLiteral(" | ") + statusLabel(item.status) +
         QStringLiteral(" | ") + signersCell(item.signerNames) + QStringLiteral(" | ") + codeCell(hash) + QStringLiteral(" |\n");
}

} // namespace

QString markdownAuditReport(const std::vector<UDFBatchVerifyItem> &items, const QString &folderName) {
  const auto total = static_cast<qsizetype>(items.size());
  const auto verified = std::count_if(items.begin(), items.end(),
                                      [](const UDFBatchVerifyItem &item) { return item.isIntegrityIntact; });
  const auto unsignedCount = std::count_if(
      items.begin(), items.end(), [](const UDFBatchVerifyItem &item) { return item.status == UDFSignatureStatus::unsigned_; });
  QString report = QStringLiteral("# UYAP Toplu E-İmza Denetim Raporu\n\n");
  report += QStringLiteral("- **Klasör:** ") + UDFMarkdownText::inlineText(folderName) + QLatin1Char('\n');
  report += QStringLiteral("- **Toplam `.udf`:** ") + QString::number(total) + QStringLiteral(" (\u2713 Doğrulanan: ") +
            QString::number(verified) + QStringLiteral(" \u00B7 İmzasız: ") + QString::number(unsignedCount) +
            QStringLiteral(" \u00B7 \u26A0 Sorunlu/Bozulmuş: ") + QString::number(total - verified - unsignedCount) +
            QStringLiteral(")\n\n");
  report += QStringLiteral("| Dosya | Durum | İmzacı(lar) | SHA-256 (İlk 16) |\n|---|---|---|---|\n");
  for (const UDFBatchVerifyItem &item : items) {
    report += row(item);
  }
  return report;
}

}
