# SPDX-License-Identifier: LicenseRef-Proprietary
set(test_links velkudf_kit_emblems)
set(test_application widgets)
