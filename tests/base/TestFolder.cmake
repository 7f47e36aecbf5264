# SPDX-License-Identifier: LicenseRef-Proprietary
find_package(Qt6 REQUIRED COMPONENTS Concurrent)
set(test_links velkudf_base velkudf_container Qt6::Concurrent)
