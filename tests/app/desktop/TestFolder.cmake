# SPDX-License-Identifier: LicenseRef-Proprietary
# The installed program on a desktop: cmake --install, the desktop entry and file type with the
# freedesktop tools, and the built editor driven end to end under a virtual X server (keys through
# xdotool, controls found and pressed on the accessibility bus by studio_driver.py).
set(test_links velkudf_core Qt6::Core)
set(test_application isolated)
# Each case runs the built editor and its web engine on a virtual X server of its own; on a loaded
# machine one of several at once lost its connection to its server, so they take turns.
# Labelled "desktop": CI fails when one of them is skipped (.ci/check-skips).
set(test_properties RESOURCE_LOCK built_editor_on_xvfb LABELS desktop)
# The end-to-end tests build their case folders, throw-away certificates and SoftHSM2 tokens with
# the core tests' helpers.
list(APPEND helpers "${CMAKE_CURRENT_LIST_DIR}/../../core/folders/FolderTestSupport.cpp"
     "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/SignTestSupport.cpp"
     "${CMAKE_CURRENT_LIST_DIR}/../../core/sign/TokenTestSupport.cpp")
