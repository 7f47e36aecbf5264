# SPDX-License-Identifier: LicenseRef-Proprietary
# The command-line tests link the tool's library (tests/CMakeLists.txt), which carries the core
# without its rendering areas and Qt Gui, with the loader of the renderer module in their place.
# The tests themselves paint their scan fixtures with Qt Gui.
set(test_links velkudf_cli Qt6::Gui)
