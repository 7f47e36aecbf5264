# SPDX-License-Identifier: LicenseRef-Proprietary
# The main-thread batch export writes PDF through the web engine, and the batch verification checks
# signatures: both through the back-end table, filled as the editor fills it.
set(test_links velkudf_folders velkudf_pdf)
set(test_application webengine)
set(test_back_ends core)
