# Tests of the desktop window that need the binary itself: a real window on a virtual X server
# (skipped where none can be started) and the refusal to open a window without a display.
add_test(NAME Desktop.RealWindow COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/window_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.NoDisplay COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/no_display_test.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(Desktop.RealWindow Desktop.NoDisplay PROPERTIES SKIP_RETURN_CODE 77 LABELS desktop)
# One X server at a time keeps the timed window script clear of a machine busy with the others.
set_tests_properties(Desktop.RealWindow PROPERTIES RUN_SERIAL ON TIMEOUT 240)
