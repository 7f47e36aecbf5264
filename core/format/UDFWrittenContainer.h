// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFArchiveEntrySummary.h"
#include "core/model/UDFCarriedEntry.h"

#include <QByteArray>

#include <vector>

// A container as a save made it: its bytes, its content.xml entry as opening it lists it, and the
// entries besides content.xml that the document saved carries on to its next save.
struct UDFWrittenContainer {
  QByteArray archive{};
  UDFArchiveEntrySummary contentEntry{};
  std::vector<UDFCarriedEntry> carriedEntries{};
};
