// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkUnifiedModelRowItem.h"

// Decides whether a row stays in the list under the chosen category and the typed search; the
// cheap category test comes first and the text is searched only for rows that pass it.
bool VelkUnifiedModelRowItem::passes(VelkAIModelFilterCategory category) const {
  using C = VelkAIModelFilterCategory;
  switch (category) {
  case C::all:
    return true;
  case C::quorvane:
    return isQuorvaneManaged;
  case C::cloud:
    return !isLocal;
  case C::local:
    return isLocal;
  case C::installed:
    return isInstalledLocally;
  case C::reasoning:
    return supportsReasoning;
  case C::vision:
    return supportsVision;
  }
  // Reached only by a value outside the listed categories, which hides the row.
  return false;
}

bool VelkUnifiedModelRowItem::matches(VelkAIModelFilterCategory category, const QString &query) const {
  if (!passes(category)) {
    return false;
  }
  const QString needle = query.trimmed().toLower();
  // A query of nothing but spaces does not narrow the list.
  if (needle.isEmpty()) {
    return true;
  }
  for (const QString *field : {&displayName, &apiModelId, &vendor, &providerId, &summaryText}) {
    if (field->toLower().contains(needle)) {
      return true;
    }
  }
  for (const QString &tag : tags) {
    if (tag.toLower().contains(needle)) {
      return true;
    }
  }
  return false;
}
