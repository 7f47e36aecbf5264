// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackService.h"

#include "kit/identity/VelkAlphanumerics.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QUrlQuery>

namespace VelkFeedbackService {

namespace {

// Chooses the feedback site and builds the address of its feedback page, with the kind, app,
// version and system in the query. The base address from resolvedBaseURL() gets a path for the
// language and must pass trustedURL() before the query is added; openInBrowser() acts only when an
// address came through.
QString stripSlashes(QString text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char('/')) {
    ++begin;
  }
  while (end > begin && text[end - 1] == QLatin1Char('/')) {
    --end;
  }
  return text.sliced(begin, end - begin);
}

bool isLoopbackHost(const QString &host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// "6.1.0-18-amd64" gives "6.1.0": the leading numbers of the kernel release.
QString kernelVersionNumbers() {
  // The second and third numbers are optional and filled with 0: "6.1-rc2" gives "6.1.0".
  static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
  const QRegularExpressionMatch match = numbers.match(QSysInfo::kernelVersion());
  if (!match.hasMatch()) {
    return QStringLiteral("0.0.0");
  }
  const auto part = [&match](int index) {
    const QString text = match.captured(index);
    return text.isEmpty() ? QStringLiteral("0") : text;
  };
  return part(1) + QLatin1Char('.') + part(2) + QLatin1Char('.') + part(3);
}

}

QString defaultBaseURL() { return QStringLiteral("https://www.quorvane.com"); }

QString resolvedBaseURL(const std::optional<QString> &override) {
  QStringList candidates;
  if (override) {
    candidates.append(*override);
  }
  candidates.append(qEnvironmentVariable(baseURLEnvironmentVariable()));
  const QVariant stored = QSettings().value(baseURLDefaultsKey());
  // A stored value of another type is ignored rather than converted to text.
  if (stored.typeId() == QMetaType::QString) {
    candidates.append(stored.toString());
  }
  for (const QString &candidate : candidates) {
    const QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty()) {
      // The first non-blank candidate ends the search, even if trustedURL() refuses it later; no
      // fallback to the next one follows. Stripping the slashes lets a path with a leading "/" be
      // appended without doubling it.
      return stripSlashes(trimmed);
    }
  }
  return defaultBaseURL();
}

std::optional<QUrl> trustedURL(const QString &text) {
  // Strict parsing refuses malformed text instead of repairing it. The host check also stops
  // "example.org", which has no scheme and parses as a mere path.
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) {
    return std::nullopt;
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()))) {
    return url;
  }
  return std::nullopt;
}

std::optional<QUrl> webFeedbackURL(const QString &appName, const VelkAppVersion &version, VelkFeedbackKind kind,
                                   VelkLanguage language, const std::optional<QString> &baseURL) {
  const QString path = language == VelkLanguage::tr ? QStringLiteral("/tr/geri-bildirim")
                                                    : QLatin1Char('/') + language.rawValue() + QStringLiteral("/feedback");
  std::optional<QUrl> url = trustedURL(resolvedBaseURL(baseURL) + path);
  if (!url) {
    return std::nullopt;
  }
  QList<QPair<QString, QString>> items{{QStringLiteral("type"), kind.rawValue()},
                                       {QStringLiteral("source"), QStringLiteral("desktop_app")},
                                       {QStringLiteral("os"), currentOSDescription()}};
  if (const QString slug = normalizedAppSlug(appName); !slug.isEmpty()) {
    items.append({QStringLiteral("app"), slug});
  }
  if (!version.shortVersion.isEmpty()) {
    items.append({QStringLiteral("version"), version.shortVersion});
  }
  QStringList encoded;
  for (const auto &[name, value] : items) {
    // Encoding the values by hand keeps "&", "=" and "+" inside a value from being read as query
    // syntax. "Linux 6.1.0 (x86_64)" becomes "Linux%206.1.0%20%28x86_64%29". The names are plain
    // literals and need none.
    encoded.append(name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
  }
  url->setQuery(encoded.join(QLatin1Char('&')), QUrl::StrictMode);
  return url->isValid() ? url : std::nullopt;
}

void openInBrowser(const QString &appName, const VelkAppVersion &version, VelkFeedbackKind kind, VelkLanguage language,
                   const std::optional<QString> &baseURL) {
  if (const std::optional<QUrl> url = webFeedbackURL(appName, version, kind, language, baseURL)) {
    QDesktopServices::openUrl(*url);
  }
}

QString normalizedAppSlug(QStringView name) { return velkLowerAlphanumerics(name); }

QString currentOSDescription() {
  return QStringLiteral("Linux ") + kernelVersionNumbers() + QStringLiteral(" (") + QSysInfo::currentCpuArchitecture() +
         QLatin1Char(')');
}

QString resolvedCurrentAppName(const VelkAppBundleInfo &info, const QString &fallback) {
  // The process name is wrapped in an optional so that it can share one list with the other two;
  // the list's order is the order of preference.
  for (const std::optional<QString> &source : {info.displayName, info.name, std::optional<QString>(info.processName)}) {
    if (source && !source->trimmed().isEmpty()) {
      return source->trimmed();
    }
  }
  return fallback;
}

}
