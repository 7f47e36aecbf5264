// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <functional>

// Who the running application is, as the gateway is told. The display name comes from a
// provider that the application installs (the kit's feedback service once the kit UI offers
// it); without one it is the application name Qt knows, else "Quorvane".
namespace VelkCreditsAppIdentity {

using NameProvider = std::function<QString()>;

// An empty function restores the default.
void setNameProvider(NameProvider provider);

// The display name, trimmed; "Quorvane" when the provider gives nothing but blanks.
QString currentAppName();

// The "X-Zarnow-App" header: name, "/", version, " Linux" (e.g. VelkUDF/1.1.1 Linux).
QString currentAppHeader();

// The device sign-in's client name: the display name followed by " Linux".
QString deviceClientName(const QString &appName);

} // namespace VelkCreditsAppIdentity
