// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFArchiveEntrySummary.h"
#include "core/model/UDFCarriedEntry.h"

#include <QByteArray>

#include <vector>

// A container as a save made it: its bytes, its entries as opening it lists them, and the entries
// besides content.xml that the document saved carries on to its next save.
struct UDFWrittenContainer {
  QByteArray archive{};
  std::vector<UDFArchiveEntrySummary> entries{};
  std::vector<UDFCarriedEntry> carriedEntries{};
};
