# The window's program with a malformed direction option: nothing opens, the mistake is said on
# standard error in the user's language, and the exit status is 2.
# Run with -DPROGRAM=... -DEXPECTED=... and the environment of the language.
execute_process(COMMAND ${PROGRAM} --ask 1 deck.csv
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "marbelin --ask 1 deck.csv exited with ${status}, not 2: ${err}")
endif()
# Qt may add its own lines (a runtime folder); the program's is the one that starts with its name.
string(REGEX MATCH "marbelin: [^\n]*" said "${err}")
if(NOT said STREQUAL "marbelin: ${EXPECTED}")
  message(FATAL_ERROR "said \"${said}\", not \"marbelin: ${EXPECTED}\"")
endif()
