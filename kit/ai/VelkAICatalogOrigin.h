// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// Where the catalogue in use came from.
enum class VelkAICatalogOrigin { remote, localCache, bundled };

namespace VelkAICatalogOrigins {
QString rawValue(VelkAICatalogOrigin origin);
// Exact match of "remote", "localCache" or "bundled", letter case included.
std::optional<VelkAICatalogOrigin> fromRawValue(const QString &raw);
} // namespace VelkAICatalogOrigins
