# Joins the help file's frame and one topic file per statement into the help
# file that stands beside the executable.
# Inputs: HELP_MAIN (the frame), TOPICS_DIR, OUTPUT.
file(READ "${HELP_MAIN}" frame)
file(GLOB topics "${TOPICS_DIR}/*.html")
list(SORT topics)
set(body "")
foreach(t ${topics})
  file(READ "${t}" text)
  string(APPEND body "\n${text}")
endforeach()
string(REPLACE "</body>" "${body}\n</body>" joined "${frame}")
file(WRITE "${OUTPUT}.tmp" "${joined}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
