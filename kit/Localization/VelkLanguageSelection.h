// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <optional>

// What a language picker shows as chosen: one language, or following the system's
// preferred languages.
class VelkLanguageSelection {
public:
  static VelkLanguageSelection system() { return VelkLanguageSelection(std::nullopt); }
  static VelkLanguageSelection explicitLanguage(VelkLanguage language) { return VelkLanguageSelection(language); }

  bool isSystem() const { return !m_language.has_value(); }
  std::optional<VelkLanguage> language() const { return m_language; }

  // `system` while the stored preference is "system" (in any case), else the language in effect.
  static VelkLanguageSelection current();
  VelkLanguage resolvedLanguage() const;

  bool operator==(const VelkLanguageSelection &) const = default;

private:
  explicit VelkLanguageSelection(std::optional<VelkLanguage> language) : m_language(language) {}

  std::optional<VelkLanguage> m_language;
};

// `system` hashes as the discriminator 0; a language as 1 followed by its raw value.
size_t qHash(const VelkLanguageSelection &selection, size_t seed = 0) noexcept;
