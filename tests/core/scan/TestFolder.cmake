# SPDX-License-Identifier: LicenseRef-Proprietary
# The fixtures draw text and write PDFs, which needs fonts.
set(test_links velkudf_scan)
set(test_application gui)
