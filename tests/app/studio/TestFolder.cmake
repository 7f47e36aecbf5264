# SPDX-License-Identifier: LicenseRef-Proprietary
# The view model's tests: no window, fakes for the page and the prompts, user folders in a
# temporary place.
set(test_links velkudf_app_studio Qt6::Test)
set(test_application isolated)
# The tabs report on signatures through the back-end table: the core's check fills it, and
# nothing that needs the web engine, QtPdf, qpdf or Tesseract.
set(test_back_ends signature)
