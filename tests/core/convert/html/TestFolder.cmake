# SPDX-License-Identifier: LicenseRef-Proprietary
# The one reader of other programs' HTML needs Qt Core alone: its tests run on a core application
# with no back end installed. Qt Network only listens for a fetch that must never come.
find_package(Qt6 REQUIRED COMPONENTS Network)
set(test_links velkudf_convert Qt6::Network)
set(test_application core)
