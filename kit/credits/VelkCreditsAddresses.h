// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>
#include <QUrl>

#include <optional>

// Where the credits account talks to and what it may open.
namespace VelkCreditsAddresses {

// The first of `override`, $QUORVANE_API_URL and the user default that is not blank, trimmed
// and without "/" at either end; else the built-in gateway address.
QString resolvedGatewayURL(const std::optional<QString> &override);

// An address that may carry the account's credentials or the sign-in: https, or plain http
// to this machine's loopback only.
bool isPermittedServiceURL(const QUrl &url);

// An address from the gateway that may be handed to the browser: http or https with a host.
bool isOpenableURL(const QUrl &url);

// `base` without "/" at either end, then `path`; none when that is no permitted address.
std::optional<QUrl> serviceURL(const QString &base, const QString &path);

// The portal's top-up and usage pages for `language` (Turkish pages, else English ones).
std::optional<QUrl> topUpURL(const QString &portalBase, VelkLanguage language);
std::optional<QUrl> budgetsURL(const QString &portalBase, VelkLanguage language);

// `text` without "/" at either end.
QString trimmedSlashes(const QString &text);

} // namespace VelkCreditsAddresses
