# SPDX-License-Identifier: LicenseRef-Proprietary
# Qt Gui draws the pictures the RTF tests export.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf)
set(test_application gui)
