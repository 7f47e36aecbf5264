// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/backends/UDFBackEnds.h"

// The process's back-end table replaced for the life of this object, then put back as it was:
// a test fills a slot with a fake of its own without leaving it to the tests after it.
class InstalledBackEnds {
public:
  explicit InstalledBackEnds(const UDFBackEnds &backEnds) : m_previous(UDFBackEnds::installed()) {
    UDFBackEnds::install(backEnds);
  }
  ~InstalledBackEnds() { UDFBackEnds::install(m_previous); }
  InstalledBackEnds(const InstalledBackEnds &) = delete;
  InstalledBackEnds &operator=(const InstalledBackEnds &) = delete;

private:
  UDFBackEnds m_previous;
};
