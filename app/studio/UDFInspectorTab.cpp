// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFInspectorTab.h"

namespace UDFInspectorTabs {

const std::array<UDFInspectorTab, 3> &allCases() {
  static const std::array<UDFInspectorTab, 3> cases{UDFInspectorTab::signature, UDFInspectorTab::pageSetup,
                                                    UDFInspectorTab::xmlAndStats};
  return cases;
}

QString rawValue(UDFInspectorTab tab) {
  switch (tab) {
  case UDFInspectorTab::signature:
    return QStringLiteral("signature");
  case UDFInspectorTab::pageSetup:
    return QStringLiteral("pageSetup");
  case UDFInspectorTab::xmlAndStats:
    return QStringLiteral("xmlAndStats");
  }
  return {};
}

std::optional<UDFInspectorTab> fromRawValue(QStringView raw) {
  for (UDFInspectorTab tab : allCases()) {
    if (raw == rawValue(tab)) {
      return tab;
    }
  }
  return std::nullopt;
}

}
