# SPDX-License-Identifier: LicenseRef-Proprietary
# The installed program on a desktop: cmake --install, the desktop entry and file type with the
# freedesktop tools, and the built editor driven end to end under a virtual X server.
set(test_links velkudf_format Qt6::Core)
set(test_application isolated)
