# Writes the template OUTPUT from the sources (cmake -DSOURCE_DIR=... -DOUTPUT=... -P). The
# creation date is left out, so that an unchanged template stays byte for byte the same.
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
marbelin_translatable_sources(sources ${SOURCE_DIR})
execute_process(COMMAND xgettext ${MARBELIN_XGETTEXT_COMMON} ${MARBELIN_XGETTEXT_OPTIONS}
                        -o ${OUTPUT}.tmp ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(NOT failed)
  execute_process(COMMAND xgettext ${MARBELIN_XGETTEXT_COMMON} --join-existing -o ${OUTPUT}.tmp
                          ${MARBELIN_TRANSLATABLE_DATA}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
file(READ ${OUTPUT}.tmp template)
file(REMOVE ${OUTPUT}.tmp)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" template "${template}")
file(WRITE ${OUTPUT} "${template}")
