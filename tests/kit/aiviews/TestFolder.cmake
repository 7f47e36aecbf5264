# SPDX-License-Identifier: LicenseRef-Proprietary
# The AI and credits views: their state objects against a fake gateway, and the widgets over
# them offscreen, with screenshots.
set(test_links velkudf_kit_aiviews Qt6::Test)
set(test_application kitui)
