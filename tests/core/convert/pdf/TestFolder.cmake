# SPDX-License-Identifier: LicenseRef-Proprietary
# The tests read the written PDFs back through Qt's PDF module; the format table's PDF export comes
# through the back-end table, filled as the editor fills it.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf Qt6::Pdf)
set(test_application webengine)
set(test_back_ends core)
