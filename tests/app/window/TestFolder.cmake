# SPDX-License-Identifier: LicenseRef-Proprietary
# The studio window on a real X server (a private Xvfb started by main.cpp): what the screen
# shows, read back from the server, as the user sees it.
set(test_links velkudf_app_shell velkudf_core_backends Qt6::Test)
# The view-model tests' support (finishing a task).
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../studio/StudioTestSupport.cpp")
# Labelled "desktop": CI fails when one of them is skipped (.ci/check-skips).
set(test_properties LABELS desktop)
