# Registers each test function of a QtTest program as a ctest entry of its
# own ("<program>.<function>"), so a failure names its test. The functions are
# listed by the program itself when ctest starts, as gtest discovery does.
# With FONT_CONFIGS (fontconfig files), each function is registered once per
# file instead, as "<program>.<function>/<file's name>", and runs with only the
# fonts that file names: its result is then the same on every machine.
function(trell_add_qt_test name workdir)
  cmake_parse_arguments(ARG "" "" "FONT_CONFIGS" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_ctest.cmake)
  set(serial OFF)
  if(name MATCHES "_benchmark$")
    set(serial ON)
  endif()
  # The entries of one function, written into the generated file.
  set(suffixes "")
  set(envs "QT_QPA_PLATFORM=offscreen")
  if(ARG_FONT_CONFIGS)
    set(suffixes)
    set(envs)
    foreach(conf IN LISTS ARG_FONT_CONFIGS)
      get_filename_component(conf_name ${conf} NAME_WE)
      list(APPEND suffixes "/${conf_name}")
      list(APPEND envs "QT_QPA_PLATFORM=offscreen\\;FONTCONFIG_FILE=${conf}")
    endforeach()
  endif()
  set(entries "")
  foreach(suffix env IN ZIP_LISTS suffixes envs)
    string(APPEND entries "
      add_test(\"${name}.\${fn}${suffix}\" \"$<TARGET_FILE:${name}>\" \"\${fn}\")
      set_tests_properties(\"${name}.\${fn}${suffix}\" PROPERTIES WORKING_DIRECTORY \"${workdir}\"
                           ENVIRONMENT \"${env}\" RUN_SERIAL ${serial})")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT "
execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env QT_QPA_PLATFORM=offscreen \"$<TARGET_FILE:${name}>\" -functions
                WORKING_DIRECTORY \"${workdir}\" OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
set(found FALSE)
if(rc EQUAL 0)
  string(REPLACE \"\\n\" \";\" lines \"\${out}\")
  foreach(line IN LISTS lines)
    if(line MATCHES \"^([A-Za-z_][A-Za-z0-9_]*)\\\\(\\\\)$\")
      set(fn \"\${CMAKE_MATCH_1}\")${entries}
      set(found TRUE)
    endif()
  endforeach()
endif()
if(NOT found)
  # The program could not list its functions: run it whole, so the fault shows.
  add_test(\"${name}\" \"$<TARGET_FILE:${name}>\")
  set_tests_properties(\"${name}\" PROPERTIES WORKING_DIRECTORY \"${workdir}\" ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
