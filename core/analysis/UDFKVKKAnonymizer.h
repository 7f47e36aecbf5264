// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFKVKKFinding.h"
#include "core/analysis/UDFKVKKLeftOutEntry.h"

#include "core/model/UDFDocument.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// A masked copy of a document and what masking could not reach.
struct UDFKVKKAnonymization {
  UDFDocument document;
  int replacementsApplied = 0;
  // The selected values that a fresh scan still finds in the masked copy (a value running
  // from one paragraph, table cell or node kind into the next, or shown only as an empty
  // field's name). Callers report these: the copy is not free of them.
  std::vector<UDFKVKKFinding> remaining;
  // The entries of the source's container that the copy leaves out (leftOutEntries), for callers
  // to name: the user hands the copy out believing it tells nothing the masks hide.
  std::vector<UDFKVKKLeftOutEntry> leftOut;
};

// Finds personal data in the sense of KVKK (identity numbers, Turkish IBANs, telephone numbers,
// e-mail addresses) and masks it. The four patterns are compiled once per process.
namespace UDFKVKKAnonymizer {

// One finding per distinct value of the document's plain text, ordered as `scanText`.
std::vector<UDFKVKKFinding> scan(const UDFDocument &document);

// Replaces the selected findings' values (all findings when `selectedIDs` is absent, else
// those whose id it holds) in every text run and field value of the header, body and footer
// by their category's marker, in one pass over the text: where two selected values start at
// the same place, the one given first wins. A value whose characters lie in consecutive text
// runs and space elements of one paragraph is masked too: the marker goes into the node where
// the value starts, and nodes left without characters are dropped. The copy keeps nothing of
// its source's container but its content: no signature, no entry summaries, none of the
// entries the source carried (leftOutEntries) and none of the properties read from them. With
// nothing selected its content comes back unchanged; otherwise the copy has a fresh content.xml.
UDFKVKKAnonymization anonymize(const UDFDocument &document, const std::vector<UDFKVKKFinding> &findings,
                               const std::optional<QSet<QString>> &selectedIDs = std::nullopt);

// The entries of the document's container besides content.xml, each with what it would give
// away, in archive order: a masked copy leaves every one of them out.
std::vector<UDFKVKKLeftOutEntry> leftOutEntries(const UDFDocument &document);

// One finding per distinct value of a plain text, ordered by category raw value ("email",
// "iban", "phone", "tckn"), then by value.
std::vector<UDFKVKKFinding> scanText(const QString &plainText);

// The checksum rule of the Turkish identity number: exactly 11 digits (other characters are
// ignored), the first not 0, the tenth and eleventh digits matching the checksums.
bool isValidTurkishTCKN(const QString &text);

// The display mask of a value of the given category.
QString maskValue(const QString &value, UDFKVKKCategory category);

} // namespace UDFKVKKAnonymizer
