# SPDX-License-Identifier: LicenseRef-Proprietary
set(test_links velkudf_convert velkudf_convert_gui velkudf_convert_docx velkudf_pdf)
