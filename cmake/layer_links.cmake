# Links a layer's library whole (every object, used or not) into a program
# with only the libraries below it, so that a call from the layer to one
# above it leaves an undefined symbol and fails the build.
function(trell_link_alone library)
  add_executable(${library}_links_alone ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/links_alone.cpp)
  target_link_libraries(${library}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" ${ARGN})
endfunction()
