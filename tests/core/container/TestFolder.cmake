# SPDX-License-Identifier: LicenseRef-Proprietary
set(test_links velkudf_container velkudf_format)
