// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a custom language pack could not be loaded.
enum class VelkLocalizationPackError { unreadable, notDecompressible, notAPack };

// Maps a load failure to a fixed English sentence for display. The switch has no default, so a new
// enumerator also needs a case here.
inline QString describe(VelkLocalizationPackError error) {
  switch (error) {
  case VelkLocalizationPackError::unreadable:
    return QStringLiteral("The language pack file could not be read.");
  case VelkLocalizationPackError::notDecompressible:
    return QStringLiteral("The language pack file could not be decompressed.");
  case VelkLocalizationPackError::notAPack:
    return QStringLiteral("The language pack file is neither a flat text map nor a language pack.");
  }
  // Reached only by a value outside the enumerators, which yields a null string.
  return {};
}
