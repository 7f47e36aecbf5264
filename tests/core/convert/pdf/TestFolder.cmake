# SPDX-License-Identifier: LicenseRef-Proprietary
# The tests read the written PDFs back through Qt's PDF module.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf Qt6::Pdf)
set(test_application webengine)
