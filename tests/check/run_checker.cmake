# Runs the checker once and compares its exit status and output with what is expected.
#   cmake -DCHECKER=... -DEXPECT_EXIT=n [-DEXPECT_OUT=regex] [-DEXPECT_ERR=regex]
#         [-DEMPTY_OUT=ON] [-DEMPTY_ERR=ON] -P run_checker.cmake -- ARG...
cmake_minimum_required(VERSION 3.25)

set(args "")
set(seen_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(seen_dashes)
    list(APPEND args "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen_dashes ON)
  endif()
endforeach()

execute_process(COMMAND "${CHECKER}" ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "marbelin-check ${args}\nexit status: ${status}\nstdout:\n${out}\nstderr:\n${err}")

if(NOT status STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "expected exit status ${EXPECT_EXIT}\n${report}")
endif()
if(EMPTY_OUT AND NOT out STREQUAL "")
  message(FATAL_ERROR "expected nothing on standard output\n${report}")
endif()
if(EMPTY_ERR AND NOT err STREQUAL "")
  message(FATAL_ERROR "expected nothing on standard error\n${report}")
endif()
if(DEFINED EXPECT_OUT AND NOT out MATCHES "${EXPECT_OUT}")
  message(FATAL_ERROR "standard output does not match ${EXPECT_OUT}\n${report}")
endif()
if(DEFINED EXPECT_ERR AND NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "standard error does not match ${EXPECT_ERR}\n${report}")
endif()
