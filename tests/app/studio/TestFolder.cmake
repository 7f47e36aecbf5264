# SPDX-License-Identifier: LicenseRef-Proprietary
# The view model's tests: no window, fakes for the page and the prompts, user folders in a
# temporary place.
set(test_links velkudf_app_studio Qt6::Test)
set(test_application isolated)
