# SPDX-License-Identifier: LicenseRef-Proprietary
# Qt Gui's image readers are the oracle of the picture sizes the RTF writer reads itself.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf)
set(test_application gui)
