// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFServedPage.h"

#include <QCryptographicHash>
#include <QRegularExpression>

// The page's own policy, first in its head: the engine then makes no request for anything but
// inline styles and data: images and fonts, not even while the page is torn down, when the
// profile's request policy may already be gone. A script runs only when its text is the one
// allowed (by its hash), so no text of a document can ever run as one.
UDFPDFServedPage UDFPDFServedPage::of(const QString &html, const QString &allowedScript) {
  QString policy = QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                                  "style-src 'unsafe-inline'; img-src data:; font-src data:");
  if (!allowedScript.isEmpty()) {
    const QByteArray hash = QCryptographicHash::hash(allowedScript.toUtf8(), QCryptographicHash::Sha256).toBase64();
    policy += QLatin1String("; script-src 'sha256-") + QString::fromLatin1(hash) + QLatin1Char('\'');
  }
  policy += QLatin1String("\">");
  static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = head.match(html);
  if (!match.hasMatch()) {
    return {(QLatin1String("<head>") + policy + QLatin1String("</head>") + html).toUtf8()};
  }
  // Encoded in three pieces: the page is not copied once more to make room for the policy.
  const qsizetype at = match.capturedEnd();
  QByteArray bytes = QStringView(html).first(at).toUtf8();
  bytes += policy.toUtf8();
  bytes += QStringView(html).sliced(at).toUtf8();
  return {std::move(bytes)};
}
