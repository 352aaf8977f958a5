# Plays one driver script and compares its transcript with the expected one, byte for byte.
# On a mismatch the transcript is kept in ACTUAL and the difference is printed.
# When LOCALE_FILE exists, the driver runs in the locale it names: "NAME" for a locale the
# system has, or "NAME SOURCE CHARMAP" for one generated with localedef into LOCALE_DIR.
if(EXISTS ${LOCALE_FILE})
  file(STRINGS ${LOCALE_FILE} locale LIMIT_COUNT 1)
  separate_arguments(locale)
  list(LENGTH locale parts)
  list(GET locale 0 locale_name)
  if(parts EQUAL 3)
    list(GET locale 1 source)
    list(GET locale 2 charmap)
    file(MAKE_DIRECTORY ${LOCALE_DIR})
    execute_process(COMMAND localedef -i ${source} -f ${charmap} ${LOCALE_DIR}/${locale_name}
                    RESULT_VARIABLE localedef_exit OUTPUT_QUIET ERROR_VARIABLE localedef_errors)
    # localedef exits with 1 for warnings about the source, which still give a locale.
    if(NOT EXISTS ${LOCALE_DIR}/${locale_name}/LC_CTYPE)
      message(FATAL_ERROR "cannot generate the locale ${locale_name}: ${localedef_errors}")
    endif()
    set(ENV{LOCPATH} ${LOCALE_DIR})
  endif()
  set(ENV{LC_ALL} ${locale_name})
endif()

execute_process(COMMAND ${DRIVER} ${SCRIPT}
                WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE exit_code)

set(expected_exit_code 0)
if(EXISTS ${EXIT_CODE_FILE})
  file(STRINGS ${EXIT_CODE_FILE} expected_exit_code LIMIT_COUNT 1)
endif()
if(NOT exit_code STREQUAL expected_exit_code)
  message(FATAL_ERROR "marbelin-drive exited with ${exit_code}, expected ${expected_exit_code}\n"
                      "standard error:\n${errors}")
endif()
if(NOT expected_exit_code EQUAL 0 AND NOT errors MATCHES "marbelin-drive: line [0-9]+: ")
  message(FATAL_ERROR "no reason on standard error for exit code ${exit_code}:\n${errors}")
endif()

file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "transcript differs from ${EXPECTED}:\n${difference}\n"
                      "standard error:\n${errors}")
endif()
