# End-to-end tests (tests/e2e/): the real viewer in a private X server, driven by keyboard and
# mouse and read back through the accessibility interface and screenshots. They need Xvfb,
# xdotool, a D-Bus session daemon, the AT-SPI bus, python3-pyatspi and ImageMagick, which
# scripts/setup.sh installs.
if(CMAKE_CROSSCOMPILING OR NOT UNIX OR APPLE OR NOT TARGET quillbrook)
  return()
endif()

# pyatspi comes from Debian's python3-pyatspi, which only the system's own interpreter sees.
find_program(QB_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT QB_SYSTEM_PYTHON)
  find_program(QB_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()

# A second program that drags files onto the viewer, as a file manager does.
add_executable(e2e_drag_source tests/e2e/drag_source.cpp)
target_link_libraries(e2e_drag_source PRIVATE Qt6::Widgets)

# The sanitizers' build runs the viewer several times slower: its time limits are wider.
set(QB_E2E_BUILD_OPTIONS)
if(QUILLBROOK_SANITIZE)
  list(APPEND QB_E2E_BUILD_OPTIONS --sanitized)
endif()
add_test(NAME e2e_viewer
  COMMAND ${QB_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/run_e2e.py
          --viewer $<TARGET_FILE:quillbrook> --drag-source $<TARGET_FILE:e2e_drag_source>
          --artifacts ${CMAKE_BINARY_DIR}/e2e ${QB_E2E_BUILD_OPTIONS})
set_tests_properties(e2e_viewer PROPERTIES
  LABELS "e2e"
  TIMEOUT 240
  # The longest test: start it first.
  COST 1000
  # It starts its own X server and buses; one run at a time keeps its timing honest.
  RESOURCE_LOCK quillbrook_e2e)

# The export of the whole unit table: the real program with no display and no Qt platform.
add_test(NAME e2e_export
  COMMAND ${QB_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/export_e2e.py
          --viewer $<TARGET_FILE:quillbrook> --samples ${CMAKE_CURRENT_SOURCE_DIR}/samples/demo
          --golden ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/golden)
set_tests_properties(e2e_export PROPERTIES LABELS "e2e" TIMEOUT 120)

# The data check of the set of faults against the golden files of its findings.
add_test(NAME e2e_check
  COMMAND ${QB_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_e2e.py
          --viewer $<TARGET_FILE:quillbrook> --samples ${CMAKE_CURRENT_SOURCE_DIR}/samples/faults
          --golden ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/golden)
set_tests_properties(e2e_check PROPERTIES LABELS "e2e" TIMEOUT 120)

# The export's CSV opened by a real spreadsheet program: LibreOffice Calc, headless, converts
# the demo data set's CSV and every cell's type and text is checked.
add_test(NAME e2e_spreadsheet
  COMMAND ${QB_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/spreadsheet_e2e.py
          --viewer $<TARGET_FILE:quillbrook> --samples ${CMAKE_CURRENT_SOURCE_DIR}/samples/demo)
set_tests_properties(e2e_spreadsheet PROPERTIES LABELS "e2e" TIMEOUT 180)
