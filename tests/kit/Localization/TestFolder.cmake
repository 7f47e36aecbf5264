# SPDX-License-Identifier: LicenseRef-Proprietary
# The language and catalogue tests write user settings and the shared data folder.
set(test_links velkudf_kit)
set(test_application isolated)
