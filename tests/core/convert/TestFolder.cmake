# SPDX-License-Identifier: LicenseRef-Proprietary
# One test checks PDF export without the engine prepared; the format table reaches it, and the
# DOCX writer the re-encoding of pictures, through the back-end table, filled as the editor fills it.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf)
set(test_application gui)
set(test_back_ends core)
