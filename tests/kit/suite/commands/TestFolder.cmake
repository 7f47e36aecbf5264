# The command layer's tests: real child processes, real files and a private session bus.
set(test_links velkudf_kit_suite_commands Qt6::Test)
