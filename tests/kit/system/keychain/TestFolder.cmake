# The keychain tests run against a real keyring daemon on a private session bus.
set(test_links velkudf_kit_system Qt6::DBus)
