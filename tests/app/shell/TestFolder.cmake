# SPDX-License-Identifier: LicenseRef-Proprietary
# The shell's tests: the real window with the real editor page, offscreen, with scripted prompts.
set(test_links velkudf_app_shell Qt6::Test)
