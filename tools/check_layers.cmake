# Checks the layering of src/:
# - the core (core/) includes no Qt header and nothing of the shell (platform/, portrait/, app/);
#   inside it, data/ knows neither the sheet nor the export, and the sheet does not know the export;
# - the toolkit layer (platform/) knows neither the sheet, the export nor the application;
# - in the application (app/), the command line (cli/) knows neither the windows nor the main
#   window; the windows (windows/) know neither the command line nor the main window (a window
#   observes its document and says what was chosen through signals); what both share
#   (document/) knows none of the three; the table parts (windows/parts/) know no window; and no
#   window's folder includes another's (a jump from one window to another goes through the host);
# - what differs between the systems lives in files named for a system (console_windows.cpp,
#   console_posix.cpp), never in a branch of a file that every system builds: every folder is
#   scanned.
#   cmake -DSOURCE=<src folder> -P check_layers.cmake
set(problems "")
function(check_folder glob pattern what)
  file(GLOB_RECURSE files ${SOURCE}/${glob})
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown ${SOURCE} ${file})
      list(APPEND problems "${shown}: ${line} (${what})")
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

check_folder("core/*" "Q|qt" "the core includes Qt")
check_folder("core/*" "platform/|portrait/|app/" "the core includes the shell")
check_folder("core/data/*" "core/sheet/|core/export/" "the data layer includes the sheet or the export")
check_folder("core/sheet/*" "core/export/" "the sheet includes the export")
check_folder("platform/*" "core/sheet/|core/export/|app/|portrait/"
             "the toolkit layer includes the sheet, the export or the application")
check_folder("app/cli/*" "app/windows/|app/main_window/"
             "the command line includes the windows or the main window")
check_folder("app/windows/*" "app/cli/|app/main_window/"
             "a window includes the command line or the main window")
check_folder("app/document/*" "app/cli/|app/windows/|app/main_window/|portrait/"
             "what the windows and the command line share includes one of them")

# Inside app/windows/: the parts include no window's folder and no host, and a window's folder
# includes the parts, the host and its own files only.
file(GLOB window_folders LIST_DIRECTORIES true ${SOURCE}/app/windows/*)
foreach(folder IN LISTS window_folders)
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(own ${folder} NAME)
  file(GLOB_RECURSE files ${folder}/*)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]app/windows/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "app/windows/[^\">]*" included "${line}")
      if(own STREQUAL "parts")
        if(NOT included MATCHES "^app/windows/parts/")
          file(RELATIVE_PATH shown ${SOURCE} ${file})
          list(APPEND problems "${shown}: ${line} (the table parts include a window)")
        endif()
      elseif(included MATCHES "^app/windows/[^/]+/" AND
             NOT included MATCHES "^app/windows/(parts|${own})/")
        file(RELATIVE_PATH shown ${SOURCE} ${file})
        list(APPEND problems "${shown}: ${line} (a window's folder includes another window's)")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE every ${SOURCE}/*)
list(FILTER every EXCLUDE REGEX "_(windows|posix)\\.[^/]*$")
list(FILTER every INCLUDE REGEX "\\.(h|cpp|in)$")
foreach(file IN LISTS every)
  file(STRINGS ${file} lines REGEX
       "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif).*(Q_OS_|_WIN32|WIN32|__linux__|__unix__|__APPLE__|__MINGW|_MSC_VER)")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown ${SOURCE} ${file})
    list(APPEND problems "${shown}: ${line} (a system's branch outside a file named for the system)")
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "Layering broken:\n  ${shown}")
endif()
message(STATUS "layers are kept")
