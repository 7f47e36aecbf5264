// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <array>
#include <optional>

// The kinds of personal data the KVKK scanner recognises, in their fixed order.
enum class UDFKVKKCategory { tckn, iban, phone, email };

namespace UDFKVKK {

inline constexpr std::array<UDFKVKKCategory, 4> allCategories{UDFKVKKCategory::tckn, UDFKVKKCategory::iban,
                                                              UDFKVKKCategory::phone, UDFKVKKCategory::email};

QString rawValue(UDFKVKKCategory category);
std::optional<UDFKVKKCategory> categoryFromRawValue(const QString &raw);
QString labelTR(UDFKVKKCategory category);
QString labelEN(UDFKVKKCategory category);
// The marker that replaces a masked value, e.g. "[IBAN GİZLENDİ]".
QString redactionPlaceholder(UDFKVKKCategory category);

} // namespace UDFKVKK
