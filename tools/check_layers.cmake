# Checks the layering of src/:
# - the core (core/) includes no Qt header and nothing of the shell (platform/, portrait/, app/);
#   inside it, data/ knows neither the sheet nor the export, and the sheet does not know the export;
# - the toolkit layer (platform/) knows neither the sheet, the export nor the application;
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
