# The help build itself: a topic file that does not open with its heading
# anchor is refused, naming it; one that does is joined. Run as:
# cmake -DASSEMBLE=<assemble_help.cmake> -DWORK_DIR=<scratch folder> -P test_assemble_help.cmake
cmake_minimum_required(VERSION 3.25)

function(expect_help name want_pass first_line)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/frame.html "<html><body>\n<h1><a name=\"Contents\">Contents</a></h1>\n</body></html>\n")
  file(WRITE ${root}/topics/Goto.html "<h2><a name=\"Goto\">GOTO</a></h2>\n<p>goto</p>\n")
  file(WRITE ${root}/topics/If.html "${first_line}\n<p>if</p>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DHELP_MAIN=${root}/frame.html -DTOPICS_DIR=${root}/topics
                          -DOUTPUT=${root}/help.html -P ${ASSEMBLE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want_pass)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: the help build refused a topic that opens with its heading:\n${err}")
    else()
      file(READ ${root}/help.html joined)
      string(FIND "${joined}" "${first_line}" at)
      if(at EQUAL -1)
        message(SEND_ERROR "${name}: the built help file lacks the topic")
      endif()
    endif()
  elseif(rc EQUAL 0)
    message(SEND_ERROR "${name}: the help build took a topic without its heading anchor")
  elseif(NOT err MATCHES "If\\.html")
    message(SEND_ERROR "${name}: the refusal does not name the file:\n${err}")
  endif()
endfunction()

expect_help(heading_anchor TRUE "<h2><a name=\"If\">IF</a></h2>")
expect_help(leading_blank_line TRUE "\n<h2><a name=\"If\">IF</a></h2>")
expect_help(no_anchor FALSE "<h2>IF</h2>")
expect_help(empty_anchor FALSE "<h2><a name=\"If\"></a>IF</h2>")
expect_help(blank_title FALSE "<h2><a name=\"If\"> </a></h2>")
expect_help(empty_name FALSE "<h2><a name=\"\">IF</a></h2>")
expect_help(anchor_after_text FALSE "<p>see</p><h2><a name=\"If\">IF</a></h2>")
