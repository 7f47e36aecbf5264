# SPDX-License-Identifier: LicenseRef-Proprietary
# The page scripts run in real Chromium through Qt WebEngine, against local fixture pages.
set(test_links velkudf_kit_ai)
set(test_application webengine)
