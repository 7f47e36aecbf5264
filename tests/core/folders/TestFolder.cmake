# SPDX-License-Identifier: LicenseRef-Proprietary
# The main-thread batch export writes RTF through Qt's text document and PDF through the web engine.
set(test_links velkudf_folders velkudf_folders_run velkudf_pdf)
set(test_application webengine)
