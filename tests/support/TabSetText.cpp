// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/TabSetText.h"

#include <QStringList>

namespace TabSetText {

// Joins the stops' encoded forms with commas in their order; an empty tab set gives an empty
// string.
std::string of(const UDFParagraph &p) {
  QStringList stops;
  for (const UDFTabStop &stop : p.tabSet) {
    stops.append(stop.uyapEncoded());
  }
  return stops.join(u',').toStdString();
}

}
