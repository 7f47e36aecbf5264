# The hot-key tests grab keys on a private Xvfb display (started by main.cpp) and press them
# through XTEST from a second X client.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB_TEST_CLIENT REQUIRED IMPORTED_TARGET xcb xcb-keysyms xcb-xtest)
set(test_links velkudf_kit_system Qt6::Gui PkgConfig::XCB_TEST_CLIENT)
