cmake_minimum_required(VERSION 3.25)

# Regenerates the demo data set into WORK and checks that samples/demo holds exactly those files,
# byte for byte. Run: cmake -DGENERATOR=<make_demo> -DSAMPLES=<samples/demo> -DWORK=<dir> -P ...
# (-DGENERATOR_OPTION=--faults for samples/faults).
foreach(var GENERATOR SAMPLES WORK)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_demo: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SAMPLES}")
  message(FATAL_ERROR "check_demo: ${SAMPLES} is not a folder")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GENERATOR}" ${GENERATOR_OPTION} "${WORK}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "check_demo: ${GENERATOR} failed (${result}):\n${output}")
endif()

file(GLOB_RECURSE generated LIST_DIRECTORIES false RELATIVE "${WORK}" "${WORK}/*")
file(GLOB_RECURSE committed LIST_DIRECTORIES false RELATIVE "${SAMPLES}" "${SAMPLES}/*")
# Kept beside the data by hand: it stops line-end conversion of the data in a checkout.
list(REMOVE_ITEM committed ".gitattributes")
list(SORT generated)
list(SORT committed)

set(problems "")
foreach(name IN LISTS generated)
  if(NOT name IN_LIST committed)
    string(APPEND problems "\n  missing from ${SAMPLES}: ${name}")
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT name IN_LIST generated)
    string(APPEND problems "\n  not made by the generator: ${name}")
  else()
    file(SHA256 "${WORK}/${name}" want)
    file(SHA256 "${SAMPLES}/${name}" have)
    if(NOT want STREQUAL have)
      string(APPEND problems "\n  differs from the generator's output: ${name}")
    endif()
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "check_demo: ${SAMPLES} is out of date:${problems}\n"
                      "Regenerate it with: make_demo ${GENERATOR_OPTION} ${SAMPLES}")
endif()
list(LENGTH generated count)
message(STATUS "check_demo: ${count} files match")
