# SPDX-License-Identifier: LicenseRef-Proprietary
# The installed program on a desktop: cmake --install, the desktop entry and file type with the
# freedesktop tools, and the built editor driven end to end under a virtual X server (keys through
# xdotool, controls found and pressed on the accessibility bus by studio_driver.py).
set(test_links velkudf_format Qt6::Core)
set(test_application isolated)
