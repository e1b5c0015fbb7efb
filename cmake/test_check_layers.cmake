# The layer check itself: small source trees that break the order in each way
# it must catch, and one that keeps it. Run as:
# cmake -DCHECK=<check_layers.cmake> -DWORK_DIR=<scratch folder> -P test_check_layers.cmake
cmake_minimum_required(VERSION 3.25)

function(expect_check name want_pass)
  # ARGN: pairs of file path (under src/) and its text.
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/core/state.h "#pragma once\n")
  file(WRITE ${root}/src/ide/recogniser.h "#pragma once\n#include \"core/state.h\"\n")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path text)
    file(WRITE ${root}/src/${path} "${text}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want_pass AND NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the check refused a tree that keeps the order:\n${err}")
  elseif(NOT want_pass AND rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passed a tree that breaks the order")
  endif()
endfunction()

expect_check(keeps_order TRUE core/a.h "#include \"core/state.h\"\n#include <string>")
expect_check(quoted_upward FALSE core/a.h "#include \"ide/recogniser.h\"")
expect_check(angle_upward FALSE core/a.h "#include <ide/recogniser.h>")
expect_check(relative_upward FALSE core/a.h "#include \"../ide/recogniser.h\"")
expect_check(through_src FALSE core/a.h "#include <src/ide/recogniser.h>")
expect_check(bare_name FALSE core/a.h "#include \"state.h\"")
expect_check(engine_qt FALSE core/a.h "#include <QString>")
expect_check(engine_gui FALSE core/a.h "#include <core/gui/view.h>")
expect_check(same_layer_one_way TRUE compile/driver.h "#include \"assembler/assembler.h\"" assembler/assembler.h
             "#include \"core/state.h\"")
expect_check(same_layer_cycle FALSE compile/driver.h "#include \"assembler/assembler.h\"" assembler/assembler.h
             "#include <compile/driver.h>")
expect_check(gui_one_way TRUE ide/gui/window.h "#include \"tools/gui/scope.h\"" tools/gui/scope.h
             "#include \"tools/engine.h\"" tools/engine.h "#include \"core/state.h\"")
expect_check(gui_cycle FALSE ide/gui/window.h "#include \"tools/gui/scope.h\"" tools/gui/scope.h
             "#include \"ide/gui/window.h\"")
