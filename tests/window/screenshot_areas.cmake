# The README's picture of the window and the list under it: marbelin-screenshot --annotate
# draws the areas and prints their numbers and names, and the README's numbered list must name
# the same areas in the same order. Also checks that the annotated picture is written.
# Run with -DSCREENSHOT=... -DQUIZ=... -DREADME=... -DOUTPUT=...
execute_process(COMMAND ${SCREENSHOT} --annotate ${QUIZ} ${OUTPUT}
                OUTPUT_VARIABLE drawn ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "marbelin-screenshot --annotate failed (${status}): ${errors}")
endif()
if(NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "marbelin-screenshot --annotate wrote no ${OUTPUT}")
endif()

# The README's list under the picture: "1. **Score**: ...", one area an item.
file(READ ${README} readme)
string(FIND "${readme}" "docs/screenshot-areas.png" picture)
if(picture EQUAL -1)
  message(FATAL_ERROR "the README does not show docs/screenshot-areas.png")
endif()
string(SUBSTRING "${readme}" ${picture} -1 after)
string(FIND "${after}" "\n## " section_end)
string(SUBSTRING "${after}" 0 ${section_end} section)
set(listed "")
string(REGEX MATCHALL "\n[0-9]+\\. \\*\\*[^*]+\\*\\*" items "${section}")
foreach(item ${items})
  string(REGEX REPLACE "\n([0-9]+)\\. \\*\\*([^*]+)\\*\\*" "\\1 \\2\n" entry "${item}")
  string(APPEND listed "${entry}")
endforeach()
if(NOT listed STREQUAL drawn)
  message(FATAL_ERROR "the README lists the areas\n${listed}but the picture numbers\n${drawn}")
endif()
