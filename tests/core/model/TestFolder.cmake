# SPDX-License-Identifier: LicenseRef-Proprietary
# Qt Gui's image readers are the oracle of the picture sizes read from the images' own headers.
set(test_links velkudf_model Qt6::Gui)
set(test_application gui)
