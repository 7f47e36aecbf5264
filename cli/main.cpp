// SPDX-License-Identifier: LicenseRef-Proprietary
#include "VelkUDFVersion.h"

#include <cstdio>

int main() {
  std::printf("velkudf %s (build %s)\n", VelkUDFVersion::marketing, VelkUDFVersion::build);
  return 0;
}
