# SPDX-License-Identifier: LicenseRef-Proprietary
# Qt Gui's image readers are the oracle of the picture sizes the RTF writer reads itself, and
# draw the pictures the RTF tests export; Qt's PDF module reads the pages LibreOffice makes of our
# RTF; the format table's readers and writers come through the back-end table, filled as the
# editor fills it.
set(test_links velkudf_convert velkudf_convert_gui velkudf_pdf Qt6::Pdf)
set(test_application gui)
set(test_back_ends core)
