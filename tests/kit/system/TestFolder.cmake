# Bookmarks, permissions, the login item and text recognition: a temporary home (main.cpp).
set(test_links velkudf_kit_system Qt6::Gui)
set(test_application gui)
