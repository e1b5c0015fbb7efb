# Fails when the built help file or routine folder is not what the sources
# make of them now: a topic or routine deleted, added or changed since.
# Inputs: SOURCE_DIR, BINARY_DIR.
cmake_minimum_required(VERSION 3.25)
set(fresh "${BINARY_DIR}/build_follows_sources_help.html")
execute_process(COMMAND ${CMAKE_COMMAND} -DHELP_MAIN=${SOURCE_DIR}/help/TrellBasicHelp.html
                        -DTOPICS_DIR=${SOURCE_DIR}/help/topics -DOUTPUT=${fresh}
                        -P ${SOURCE_DIR}/cmake/assemble_help.cmake
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The help file could not be assembled from the sources.")
endif()
file(READ "${fresh}" want)
file(REMOVE "${fresh}")
file(READ "${BINARY_DIR}/TrellBasicHelp.html" have)
if(NOT want STREQUAL have)
  message(FATAL_ERROR "The built help file differs from its topic files in help/topics.")
endif()

file(GLOB sources RELATIVE "${SOURCE_DIR}/runtime" "${SOURCE_DIR}/runtime/*.asm")
file(GLOB built RELATIVE "${BINARY_DIR}/runtime" "${BINARY_DIR}/runtime/*.asm")
list(SORT sources)
list(SORT built)
if(NOT sources STREQUAL built)
  message(FATAL_ERROR "The built runtime/ folder holds ${built}, the sources hold ${sources}.")
endif()
foreach(name ${sources})
  file(SHA256 "${SOURCE_DIR}/runtime/${name}" a)
  file(SHA256 "${BINARY_DIR}/runtime/${name}" b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "The built routine ${name} differs from runtime/${name}.")
  endif()
endforeach()
message(STATUS "The help file and the routine folder follow the sources.")
