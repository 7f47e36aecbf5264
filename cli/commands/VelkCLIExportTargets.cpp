// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLIExportTargets.h"

#include "core/convert/UDFFormatTable.h"

namespace VelkCLIExportTargets {

namespace {

// A null row is how the format table says that it does not know the word. The extension is copied
// into a QString, so the target does not depend on the row.
std::optional<Target> targetOf(const UDFFormatRow *row) {
  if (!row) {
    return std::nullopt;
  }
  return Target{row->id, QString::fromLatin1(row->extension)};
}

}

std::optional<Target> forWord(const QString &word) { return targetOf(UDFFormatTable::forExportWord(word)); }

std::optional<Target> forBatchWord(const QString &word) { return targetOf(UDFFormatTable::forBatchWord(word)); }

std::variant<QByteArray, VelkCLIProblem> produce(const Target &target, const UDFDocument &document, const QString &title) {
  // The table row of the format supplies the export function, so a format is added there and not
  // here.
  auto bytes = UDFFormatTable::row(target.format).exportFunction(document, title);
  if (!bytes) {
    return VelkCLIProblem{bytes.error().describe()};
  }
  // Moved so that the exported bytes are not copied into the variant.
  return std::move(bytes).value();
}

}
