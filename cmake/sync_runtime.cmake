# Makes DEST hold exactly the routine files of SOURCE: changed ones are copied,
# a routine deleted from the sources is deleted here too. Unchanged files keep
# their time stamps, so nothing that depends on them is rebuilt for nothing.
# Inputs: SOURCE, DEST.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${DEST}")
file(GLOB sources RELATIVE "${SOURCE}" "${SOURCE}/*.asm")
file(GLOB built RELATIVE "${DEST}" "${DEST}/*.asm")
foreach(name ${built})
  if(NOT name IN_LIST sources)
    file(REMOVE "${DEST}/${name}")
  endif()
endforeach()
foreach(name ${sources})
  file(COPY_FILE "${SOURCE}/${name}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
endforeach()
