# SPDX-License-Identifier: LicenseRef-Proprietary
# The RTF export reads the standalone page through Qt's rich-text engine.
set(test_links velkudf_convert velkudf_pdf)
set(test_application gui)
