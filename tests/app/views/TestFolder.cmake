# SPDX-License-Identifier: LicenseRef-Proprietary
# The studio window's views offscreen over the real view model, with the fakes of the page and
# the prompts that the view-model tests use.
set(test_application studio)
# The inspector shows the signature check of the back-end table.
set(test_back_ends signature)
set(test_links velkudf_app_views velkudf_sign Qt6::Test)
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../studio/StudioTestSupport.cpp")
# The signed documents of the inspector's tests come from the signature tests' throw-away PKI.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/SignTestSupport.cpp")
