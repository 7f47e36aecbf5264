// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The makers' services as built in: each an https origin without a trailing "/".
namespace VelkCreditsEndpoints {
inline QString defaultGatewayURL() { return QStringLiteral("https://gateway.quorvane.com"); }
inline QString defaultPortalURL() { return QStringLiteral("https://account.quorvane.com"); }
// The host of the built-in portal, as the error texts name it.
inline QString portalHost() { return QStringLiteral("account.quorvane.com"); }
// The user-defaults key of a gateway address override.
inline QString gatewayURLDefaultsKey() { return QStringLiteral("com.quorvane.creditsGatewayURL"); }
} // namespace VelkCreditsEndpoints
