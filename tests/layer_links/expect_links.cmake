# Builds the two-layer fixture twice: it must link when the lower layer keeps
# to itself and fail when it calls the layer above.
# Inputs: FIXTURE, WORK_DIR, GENERATOR.
cmake_minimum_required(VERSION 3.25)
foreach(upward OFF ON)
  set(dir ${WORK_DIR}/upward_${upward})
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${dir} -G ${GENERATOR} -DUPWARD=${upward}
                  RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "The layer fixture did not configure:\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(upward AND built EQUAL 0)
    message(FATAL_ERROR "A lower layer that calls the layer above linked alone.")
  elseif(NOT upward AND NOT built EQUAL 0)
    message(FATAL_ERROR "Layers that keep to their order did not link:\n${out}${err}")
  endif()
endforeach()
message(STATUS "A call to a layer above fails the link.")
