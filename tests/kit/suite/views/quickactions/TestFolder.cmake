# The quick-actions strip over a made-up desktop, with its commands on a private session bus.
set(test_links velkudf_kit_ui velkudf_kit_suite_quickactions Qt6::Test)
