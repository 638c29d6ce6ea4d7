# Checks the layering of src/: the toolkit layer (platform/) knows neither the unit sheet nor the
# application, the data layer (data/) does not know the sheet (which control shows which column
# is the sheet's), and the Qt-free core (data/, sheet/, the placement half of portrait/,
# resources/) includes no Qt header.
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
endforeach()
check_folder("portrait/portrait_placement.*" "Q|qt" "the core includes Qt")

if(problems)
  list(JOIN problems "\n  " shown)
  message(FATAL_ERROR "Layering broken:\n  ${shown}")
endif()
message(STATUS "layers are kept")
