// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFKVKKFinding.h"

#include <QString>

#include <vector>

// Finds personal data in the sense of KVKK (identity numbers, Turkish IBANs, mobile numbers,
// e-mail addresses) and masks it. The four patterns are compiled once per process.
namespace UDFKVKKAnonymizer {

// One finding per distinct value of a plain text, ordered by category raw value ("email",
// "iban", "phone", "tckn"), then by value.
std::vector<UDFKVKKFinding> scanText(const QString &plainText);

// The checksum rule of the Turkish identity number: exactly 11 digits (other characters are
// ignored), the first not 0, the tenth and eleventh digits matching the checksums.
bool isValidTurkishTCKN(const QString &text);

// The display mask of a value of the given category.
QString maskValue(const QString &value, UDFKVKKCategory category);

} // namespace UDFKVKKAnonymizer
