# SPDX-License-Identifier: LicenseRef-Proprietary
# The shell's tests: the real window with the real editor page, offscreen, with scripted prompts.
set(test_links velkudf_app_shell velkudf_core_backends velkudf_sign Qt6::Test)
# The fakes of the page and the prompts are the view-model tests' own.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../studio/StudioTestSupport.cpp")
# The signed document of the inspector's pictures comes from the signature tests' throw-away PKI.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/SignTestSupport.cpp")
