# Joins the help file's frame and one topic file per statement into the help
# file that stands beside the executable.
# Inputs: HELP_MAIN (the frame), TOPICS_DIR, OUTPUT.
#
# A topic file opens with its heading, <h2><a name="KEY">Title</a></h2>: KEY
# is the key that finds it (a statement's help key), Title what the Contents
# list. A file that does not open so is refused, naming it: an anchor without
# a title would be read as a further key of the topic before it.
file(READ "${HELP_MAIN}" frame)
file(GLOB topics "${TOPICS_DIR}/*.html")
list(SORT topics)
set(body "")
set(refused "")
foreach(t ${topics})
  file(READ "${t}" text)
  if(NOT text MATCHES "^[ \t\r\n]*<h2><a name=\"[^\"]+\">[^<]*[^< \t\r\n][^<]*</a></h2>")
    get_filename_component(name "${t}" NAME)
    list(APPEND refused "${name}")
  endif()
  string(APPEND body "\n${text}")
endforeach()
if(refused)
  list(JOIN refused ", " refused)
  message(FATAL_ERROR "A help topic must open with <h2><a name=\"KEY\">Title</a></h2>: ${refused}")
endif()
string(REPLACE "</body>" "${body}\n</body>" joined "${frame}")
file(WRITE "${OUTPUT}.tmp" "${joined}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
