# SPDX-License-Identifier: LicenseRef-Proprietary
# HTML reading goes through Qt's rich-text engine; one test checks PDF export without the engine prepared.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf)
set(test_application gui)
