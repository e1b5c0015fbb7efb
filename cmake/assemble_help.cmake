# Joins the help file's frame and one topic file per statement into the help
# file that stands beside the executable.
# Inputs: HELP_MAIN (the frame), TOPICS_DIR, OUTPUT.
file(READ "${HELP_MAIN}" frame)
file(GLOB topics "${TOPICS_DIR}/*.html")
list(SORT topics)
set(body "")
foreach(t ${topics})
  file(READ "${t}" text)
  # A topic is found by its file's name: give it that anchor when it has none.
  get_filename_component(key "${t}" NAME_WE)
  string(FIND "${text}" "name=\"" has_anchor)
  if(has_anchor EQUAL -1)
    string(REGEX REPLACE "<h2>" "<h2><a name=\"${key}\"></a>" text "${text}")
  endif()
  string(APPEND body "\n${text}")
endforeach()
string(REPLACE "</body>" "${body}\n</body>" joined "${frame}")
file(WRITE "${OUTPUT}.tmp" "${joined}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
