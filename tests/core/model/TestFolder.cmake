# SPDX-License-Identifier: LicenseRef-Proprietary
# Qt Gui's image readers are the oracle of the picture sizes read from the images' own headers.
# The JSON form and the text dump of a document live with the format, which reads its properties.
set(test_links velkudf_model velkudf_format Qt6::Gui)
set(test_application gui)
