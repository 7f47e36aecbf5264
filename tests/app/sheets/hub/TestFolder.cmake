# SPDX-License-Identifier: LicenseRef-Proprietary
# The case-folder hub offscreen over the real view model with scripted prompts, put on screen by
# the window's presenter. Its batch export prints PDF pages through the web engine, so the entry
# prepares the engine first and fills the back-end table as the editor does.
set(test_application studioweb)
set(test_links velkudf_app_views velkudf_app_sheets Qt6::Test Qt6::Pdf)
set(test_back_ends core)
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../studio/StudioTestSupport.cpp")
