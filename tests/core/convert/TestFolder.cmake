# SPDX-License-Identifier: LicenseRef-Proprietary
# HTML reading goes through Qt's rich-text engine; one test checks PDF export without the engine
# prepared. The format table reaches both through the back-end table, filled as the editor fills it.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf)
set(test_application gui)
set(test_back_ends core)
