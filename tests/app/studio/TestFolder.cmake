# SPDX-License-Identifier: LicenseRef-Proprietary
# The view model's tests: no window, fakes for the page and the prompts, user folders in a
# temporary place.
set(test_links velkudf_app_studio Qt6::Test)
set(test_application isolated)
# The tabs report on signatures through the back-end table: the core's check fills it, and
# nothing that needs the web engine, QtPdf, qpdf or Tesseract.
set(test_back_ends signature)
# Signed containers for the seals of listed files, from the signature tests' throw-away PKI.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/SignTestSupport.cpp"
     "${CMAKE_CURRENT_LIST_DIR}/../../core/folders/FolderTestSupport.cpp")
