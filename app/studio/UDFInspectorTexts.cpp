// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFInspectorTexts.h"

#include "base/UDFNumberFormat.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFDocument.h"
#include "core/sign/UDFSignatureReport.h"
#include "kit/Localization/VelkLocalizationStore.h"

#include <QLocale>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

constexpr double kPointsPerCentimetre = 28.3465;
constexpr qint64 kBytesPerKilobyte = 1000;

QLocale localeOf(VelkLanguage language) { return QLocale(language.rawValue()); }

}

namespace UDFInspectorTexts {

QString zoneDraft(const std::vector<UDFBlock> &blocks) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(blocks.size()));
  for (const UDFBlock &block : blocks) {
    texts.append(block.plainText());
  }
  return texts.join(QLatin1Char(' '));
}

QString marginText(double points) {
  return UDFNumberFormat::fixed1(points) + QStringLiteral(" pt (") + UDFNumberFormat::fixed1(points / kPointsPerCentimetre) +
         QStringLiteral(" cm)");
}

QString shownXML(const UDFDocument &document) {
  if (document.rawContentXML) {
    return firstGraphemes(*document.rawContentXML, kShownXMLGraphemes);
  }
  return firstGraphemes(UDFXMLSerializer::serialize(document), kShownXMLGraphemes);
}

QString firstGraphemes(const QString &text, int count) {
  // A grapheme takes at least one UTF-16 unit, so a text no longer than `count` units is whole.
  if (text.size() <= count) {
    return text;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype end = 0;
  for (int taken = 0; taken < count; ++taken) {
    end = finder.toNextBoundary();
    if (end < 0) {
      return text;
    }
  }
  return text.left(end);
}

QString byteCount(qint64 bytes, VelkLanguage language) {
  const QLocale locale = localeOf(language);
  if (bytes < kBytesPerKilobyte) {
    return QString::number(bytes) + QLatin1Char(' ') + velkText(QStringLiteral("bytes"), QStringLiteral("bayt"), language);
  }
  const double kilobytes = static_cast<double>(bytes) / kBytesPerKilobyte;
  if (kilobytes < kBytesPerKilobyte - 0.5) {
    return locale.toString(kilobytes, 'f', 0) + QStringLiteral(" KB");
  }
  const double megabytes = kilobytes / kBytesPerKilobyte;
  if (megabytes < kBytesPerKilobyte - 0.05) {
    return locale.toString(megabytes, 'f', 1) + QStringLiteral(" MB");
  }
  return locale.toString(megabytes / kBytesPerKilobyte, 'f', 2) + QStringLiteral(" GB");
}

QString formatDate(const QDateTime &date, VelkLanguage language) {
  const QLocale locale = localeOf(language);
  const QDateTime local = date.toLocalTime();
  return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char(' ') +
         locale.toString(local.time(), QLocale::ShortFormat);
}

QString formatShortDate(const QDateTime &date, VelkLanguage language) {
  return localeOf(language).toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

QString signatureStatusTitle(UDFSignatureStatus status, VelkLanguage language) {
  switch (status) {
  case UDFSignatureStatus::unsigned_:
    return velkText(QStringLiteral("Unsigned Document"), QStringLiteral("İmzasız Belge"), language);
  case UDFSignatureStatus::verifiedTrusted:
    return velkText(QStringLiteral("Verified E-Signature"), QStringLiteral("Doğrulanmış E-İmza"), language);
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    return velkText(QStringLiteral("Integrity Verified (Local CA)"), QStringLiteral("Bütünlük Doğrulandı (e-İmza)"), language);
  case UDFSignatureStatus::invalidOrTampered:
    return velkText(QStringLiteral("Invalid / Tampered Signature!"), QStringLiteral("Geçersiz / Değiştirilmiş İmza!"), language);
  case UDFSignatureStatus::malformed:
    break;
  }
  return velkText(QStringLiteral("Malformed Signature"), QStringLiteral("Bozuk İmza Yapısı"), language);
}

QString signatureStatusSymbol(UDFSignatureStatus status) {
  switch (status) {
  case UDFSignatureStatus::unsigned_:
    return QStringLiteral("doc.badge.ellipsis");
  case UDFSignatureStatus::verifiedTrusted:
    return QStringLiteral("checkmark.seal.fill");
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    return QStringLiteral("checkmark.shield.fill");
  case UDFSignatureStatus::invalidOrTampered:
    return QStringLiteral("xmark.octagon.fill");
  case UDFSignatureStatus::malformed:
    break;
  }
  return QStringLiteral("exclamationmark.triangle.fill");
}

StatusTone signatureStatusTone(UDFSignatureStatus status) {
  switch (status) {
  case UDFSignatureStatus::unsigned_:
    return StatusTone::muted;
  case UDFSignatureStatus::verifiedTrusted:
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    return StatusTone::success;
  case UDFSignatureStatus::invalidOrTampered:
    return StatusTone::danger;
  case UDFSignatureStatus::malformed:
    break;
  }
  return StatusTone::warning;
}

QString signatureDetail(const UDFSignatureReport &report, VelkLanguage language) {
  // A report that says nothing says nothing in any language.
  if (report.detailMessage.isEmpty()) {
    return {};
  }
  const QString signers = QString::number(report.signers.size());
  QString english;
  switch (report.status) {
  case UDFSignatureStatus::unsigned_:
    english = QStringLiteral("This document has no electronic signature (sign.sgn).");
    break;
  case UDFSignatureStatus::verifiedTrusted:
    english = QStringLiteral("Electronic signature and document integrity fully verified (") + signers +
              QStringLiteral(" signer(s)).");
    break;
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    english = QStringLiteral("Document integrity verified cryptographically: content.xml is unchanged (") + signers +
              QStringLiteral(" signer(s)). Note: the Turkish ESHS root certificates (Kamu SM, E-Güven and others) are not in "
                             "the Linux system trust store, so the certificate chain cannot be checked offline here.");
    break;
  case UDFSignatureStatus::invalidOrTampered:
    english = QStringLiteral(
        "WARNING: The electronic signature is invalid! The document may have been changed after it was signed.");
    break;
  case UDFSignatureStatus::malformed:
    return report.detailMessage;
  }
  return velkText(english, report.detailMessage, language);
}

}
