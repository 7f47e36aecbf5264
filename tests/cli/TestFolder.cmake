# SPDX-License-Identifier: LicenseRef-Proprietary
# The command-line tests link the tool's library (tests/CMakeLists.txt), which carries the core
# without its rendering areas and Qt Gui, and fill the back-end table as velkudf does, from its
# modules. The tests themselves paint their scan fixtures with Qt Gui.
set(test_links velkudf_cli Qt6::Gui)
set(test_back_ends cli)
