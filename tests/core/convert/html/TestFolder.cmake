# SPDX-License-Identifier: LicenseRef-Proprietary
# The one reader of other programs' HTML needs Qt Core alone: its tests run on a core application
# with no back end installed.
set(test_links velkudf_convert)
set(test_application core)
