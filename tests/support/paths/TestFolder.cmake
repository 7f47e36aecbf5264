# SPDX-License-Identifier: LicenseRef-Proprietary
# The tests' own paths need nothing of the core or the kit.
set(test_links Qt6::Core)
