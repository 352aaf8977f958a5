# Extracts the template afresh into OUTPUT and compares it with the committed TEMPLATE.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DOUTPUT=${OUTPUT}
                        -P ${SOURCE_DIR}/po/extract.cmake
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot extract the template")
endif()
file(READ ${TEMPLATE} committed)
file(READ ${OUTPUT} extracted)
if(NOT committed STREQUAL extracted)
  execute_process(COMMAND diff -u ${TEMPLATE} ${OUTPUT} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "po/marbelin.pot is not what the sources hold; run "
                      "`cmake --build build --target update-po`, then translate what is new in "
                      "every po/*.po:\n${difference}")
endif()
