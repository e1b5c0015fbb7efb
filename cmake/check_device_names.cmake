# Checks that no source file outside the device table compares or writes a
# device's name: a device's facts are columns of its row, so a new device of a
# known family is one row. The start-up default is named once, in
# core/device_state.h. Run as: cmake -DSOURCE_DIR=<repository> -P check_device_names.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed src/core/device_database.cpp src/core/device_state.h)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT files)
set(faults)
foreach(file ${files})
  if(file IN_LIST allowed)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "\"(PIC)?1[26][CF][0-9]+A?\"")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    list(APPEND faults "${file}: names a device outside the device table: ${line}")
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "Device names stand in the device table only.")
