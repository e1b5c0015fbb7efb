# Registers each test function of a QtTest program as a ctest entry of its
# own ("<program>.<function>"), so a failure names its test. The functions are
# listed by the program itself when ctest starts, as gtest discovery does.
function(trell_add_qt_test name workdir)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_ctest.cmake)
  set(serial OFF)
  if(name MATCHES "_benchmark$")
    set(serial ON)
  endif()
  file(GENERATE OUTPUT ${include_file} CONTENT "
execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env QT_QPA_PLATFORM=offscreen \"$<TARGET_FILE:${name}>\" -functions
                WORKING_DIRECTORY \"${workdir}\" OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
set(found FALSE)
if(rc EQUAL 0)
  string(REPLACE \"\\n\" \";\" lines \"\${out}\")
  foreach(line IN LISTS lines)
    if(line MATCHES \"^([A-Za-z_][A-Za-z0-9_]*)\\\\(\\\\)$\")
      set(fn \"\${CMAKE_MATCH_1}\")
      add_test(\"${name}.\${fn}\" \"$<TARGET_FILE:${name}>\" \"\${fn}\")
      set_tests_properties(\"${name}.\${fn}\" PROPERTIES WORKING_DIRECTORY \"${workdir}\"
                           ENVIRONMENT QT_QPA_PLATFORM=offscreen RUN_SERIAL ${serial})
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
