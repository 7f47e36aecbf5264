# SPDX-License-Identifier: LicenseRef-Proprietary
# The command-line tests link the tool's library (tests/CMakeLists.txt), which carries the core
# without its rendering areas and with the loader of the renderer module in their place.
set(test_links velkudf_cli)
