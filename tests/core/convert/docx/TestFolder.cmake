# SPDX-License-Identifier: LicenseRef-Proprietary
# Pictures other than PNG and JPEG are re-encoded through the back-end table, filled as the editor
# fills it.
set(test_links velkudf_convert velkudf_convert_gui velkudf_convert_docx velkudf_pdf)
set(test_back_ends core)
