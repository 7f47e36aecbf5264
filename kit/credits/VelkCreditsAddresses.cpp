// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsAddresses.h"

#include "kit/credits/VelkCreditsEndpoints.h"

#include <QHostAddress>
#include <QSettings>
#include <QVariant>

namespace VelkCreditsAddresses {
namespace {

// Picks the gateway address and builds the service and portal page addresses. A gateway candidate
// is trimmed first of blanks, then of slashes, and drops out if it is absent or blank. Page
// addresses are checked once base and path are joined, so an unsuitable base shows up there as an
// empty result, not while the gateway address is being chosen.
std::optional<QString> usable(const std::optional<QString> &candidate) {
  if (!candidate) {
    return std::nullopt;
  }
  const QString trimmed = candidate->trimmed();
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  return trimmedSlashes(trimmed);
}

std::optional<QString> environmentCandidate() {
  if (!qEnvironmentVariableIsSet("QUORVANE_API_URL")) {
    return std::nullopt;
  }
  return qEnvironmentVariable("QUORVANE_API_URL");
}

// A missing key gives an invalid QVariant, so the type test covers absence as well as a value of
// another type.
std::optional<QString> defaultsCandidate() {
  const QVariant value = QSettings().value(VelkCreditsEndpoints::gatewayURLDefaultsKey());
  if (value.typeId() != QMetaType::QString) {
    return std::nullopt;
  }
  return value.toString();
}

bool isLoopbackHost(const QString &host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  // A host that is no literal IP address leaves this null; no name lookup is made, so among names
  // only "localhost" counts as loopback.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

std::optional<QUrl> portalPage(const QString &portalBase, const QString &path) {
  const QUrl url(trimmedSlashes(portalBase) + path, QUrl::StrictMode);
  if (!url.isValid() || !isPermittedServiceURL(url)) {
    return std::nullopt;
  }
  return url;
}

} // namespace

QString trimmedSlashes(const QString &text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  // "//a/b/" ends with start 2 and end 5, giving "a/b"; inner slashes stay. Text of slashes alone
  // stops at start == end and gives an empty string.
  while (start < end && text.at(start) == QLatin1Char('/')) {
    ++start;
  }
  while (end > start && text.at(end - 1) == QLatin1Char('/')) {
    --end;
  }
  return text.mid(start, end - start);
}

QString resolvedGatewayURL(const std::optional<QString> &override) {
  // The list's order is the precedence; all three sources are read before the first is tested.
  for (const std::optional<QString> &candidate : {override, environmentCandidate(), defaultsCandidate()}) {
    if (std::optional<QString> chosen = usable(candidate)) {
      return *chosen;
    }
  }
  return VelkCreditsEndpoints::defaultGatewayURL();
}

bool isPermittedServiceURL(const QUrl &url) {
  if (!url.isValid() || url.host().isEmpty()) {
    return false;
  }
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

bool isOpenableURL(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

std::optional<QUrl> serviceURL(const QString &base, const QString &path) { return portalPage(base, path); }

std::optional<QUrl> topUpURL(const QString &portalBase, VelkLanguage language) {
  return portalPage(portalBase, language == VelkLanguage::tr ? QStringLiteral("/kredi") : QStringLiteral("/en/credits"));
}

std::optional<QUrl> budgetsURL(const QString &portalBase, VelkLanguage language) {
  return portalPage(portalBase, language == VelkLanguage::tr ? QStringLiteral("/kullanim") : QStringLiteral("/en/usage"));
}

} // namespace VelkCreditsAddresses
