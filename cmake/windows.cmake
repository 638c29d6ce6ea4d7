# The widget tests of the Windows build (the whole viewer, against the Qt that
# tools/build_qt_windows.sh builds), run under Wine on Qt's offscreen platform. Included from the
# top-level CMakeLists.txt when cross-building for Windows.

# Wine finds the DLLs the programs load through WINEPATH: Qt's, and the MinGW runtime they were
# built with. The offscreen platform draws with FreeType and reads the fonts of one folder, which
# the tests' main() hands to Qt (tests/support/gui/main.cpp).
get_target_property(QB_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT QB_QT_CORE_DLL)
  get_target_property(QB_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(QB_QT_BIN "${QB_QT_CORE_DLL}" DIRECTORY)
set(QB_WINE_DLL_DIRS ${QB_QT_BIN})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE QB_MINGW_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(QB_MINGW_DLL "${QB_MINGW_DLL}" REALPATH)
  get_filename_component(QB_MINGW_DLL_DIR "${QB_MINGW_DLL}" DIRECTORY)
  list(APPEND QB_WINE_DLL_DIRS ${QB_MINGW_DLL_DIR})
endforeach()
# cmake/wine-run.sh turns the folders into Wine's WINEPATH.
string(REPLACE ";" ":" QB_WINE_DLL_DIRS "${QB_WINE_DLL_DIRS}")
set(QB_WINDOWS_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic CACHE PATH
    "Fonts for the widget tests on the offscreen platform under Wine")

add_test(NAME gui_tests_windows COMMAND gui_tests --gtest_brief=1)
set_tests_properties(gui_tests_windows PROPERTIES
  TIMEOUT 900
  ENVIRONMENT "QB_TEST_FONT_DIR=Z:${QB_WINDOWS_FONT_DIR};QB_WINE_DLL_DIRS=${QB_WINE_DLL_DIRS}")
set_tests_properties(core_tests_windows PROPERTIES ENVIRONMENT "QB_WINE_DLL_DIRS=${QB_WINE_DLL_DIRS}")
