# Checks the layering of src/: the toolkit layer (platform/) knows neither the unit sheet nor the
# application; the data layer (data/) does not know the sheet (which control shows which column
# is the sheet's); the Qt-free core (data/, sheet/, resources/) includes no Qt header and nothing of
# the shell; and what differs between the systems lives in the platform layer's files named for a
# system (console_windows.cpp, console_posix.cpp), never in a branch of a file that all build.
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

check_folder("platform/*" "sheet/|app/" "the toolkit layer includes the sheet or the application")
check_folder("data/*" "sheet/" "the data layer includes the sheet")
foreach(folder data sheet resources)
  check_folder("${folder}/*" "Q|qt" "the core includes Qt")
  check_folder("${folder}/*" "platform/|portrait/|app/" "the core includes the shell")
endforeach()

function(check_system_branches glob)
  file(GLOB_RECURSE files ${SOURCE}/${glob})
  list(FILTER files EXCLUDE REGEX "_(windows|posix)\\.[^/]*$")
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX
         "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif).*(Q_OS_|_WIN32|WIN32|__linux__|__unix__|__APPLE__|__MINGW|_MSC_VER)")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH shown ${SOURCE} ${file})
      list(APPEND problems "${shown}: ${line} (a system's branch outside its platform file)")
    endforeach()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()
check_system_branches("app/*")
check_system_branches("platform/*")

if(problems)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "Layering broken:\n  ${shown}")
endif()
message(STATUS "layers are kept")
