# Tests of the desktop window that need the binary itself: a real window on a virtual X server
# (skipped where none can be started), its resize, maximise and close buttons and the hand-over
# of a second start among them; the refusal to open a window without a display; and the table
# of bad inputs (window record, outputs, FIFOs, log, content, record, configuration).
add_test(NAME Desktop.RealWindow COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/window_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.NoDisplay COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/no_display_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.PointerAndClose
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/pointer_and_close_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.ResizeAndClose
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/resize_and_close_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.OneInstance
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/one_instance_test.sh" "${CMAKE_BINARY_DIR}")
add_test(NAME Desktop.BadInput
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tests/desktop/bad_input_test.py" "${CMAKE_BINARY_DIR}")
set_tests_properties(Desktop.RealWindow Desktop.PointerAndClose Desktop.ResizeAndClose Desktop.OneInstance Desktop.NoDisplay Desktop.BadInput
  PROPERTIES SKIP_RETURN_CODE 77 LABELS desktop)
set_tests_properties(Desktop.BadInput PROPERTIES TIMEOUT 600)
# One X server at a time keeps the timed window script clear of a machine busy with the others.
set_tests_properties(Desktop.RealWindow Desktop.PointerAndClose Desktop.ResizeAndClose Desktop.OneInstance
  PROPERTIES RUN_SERIAL ON TIMEOUT 240)
