# SPDX-License-Identifier: LicenseRef-Proprietary
# The studio's sheets offscreen over the real view model, with the fakes of the page and the
# prompts that the view-model tests use.
set(test_application studio)
# The signature check of the back-end table, and no back end that loads the web engine, QtPdf,
# qpdf or Tesseract.
set(test_back_ends signature)
set(test_links velkudf_app_sheets Qt6::Test)
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../studio/StudioTestSupport.cpp")
# The sign sheet signs with throw-away certificates and a SoftHSM2 token.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/SignTestSupport.cpp"
     "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/TokenTestSupport.cpp")
# Signed and changed containers for the start page's recent documents.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/folders/FolderTestSupport.cpp")
