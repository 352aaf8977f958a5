# Makes the translated manual pages in OUTPUT_DIR/<lang>/man1, as `man -L <lang>` looks for them
# under a share/man folder: po4a over po4a.cfg, without touching the catalogues, and only for the
# pages whose catalogue translates every text (--keep 100), so that a half-translated page never
# ships, and only for the languages that have every page of po4a.cfg so. A language that falls short
# leaves no folder behind. Run with cmake -P; see CMakeLists.txt beside it.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(COMMAND "${PO4A}" --no-update --keep 100 --srcdir "${SOURCE_DIR}"
                        --destdir "${OUTPUT_DIR}" "${SOURCE_DIR}/po/man/po4a.cfg"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "po4a failed (${rc}):\n${out}${err}")
endif()

# A language ships whole or not at all: with one page left out, its other page would send a
# reader from the translated manual to an English one mid-way.
file(STRINGS "${SOURCE_DIR}/po/man/po4a.cfg" masters REGEX "^\\[type: man\\] ")
set(pages "")
foreach(master IN LISTS masters)
  string(REGEX REPLACE "^\\[type: man\\] [^ ]*/([^/ ]+)\\.1 .*" "\\1" page "${master}")
  list(APPEND pages ${page})
endforeach()
if(NOT pages)
  message(FATAL_ERROR "po4a.cfg names no manual page ([type: man] lines)")
endif()
file(GLOB languages RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
set(complete "")
foreach(lang IN LISTS languages)
  set(whole TRUE)
  foreach(page IN LISTS pages)
    if(NOT EXISTS "${OUTPUT_DIR}/${lang}/man1/${page}.1")
      set(whole FALSE)
    endif()
  endforeach()
  if(whole)
    list(APPEND complete ${lang})
  else()
    file(REMOVE_RECURSE "${OUTPUT_DIR}/${lang}")
  endif()
endforeach()
# What po4a left out, and why, for the translator who wonders where a page went.
string(REPLACE ";" "," log "${out}${err}")
string(REGEX MATCHALL "Discard [^\n]*" discarded "${log}")
foreach(line IN LISTS discarded)
  message(STATUS "${line}")
endforeach()
list(JOIN complete " " complete)
message(STATUS "Manual pages translated into: ${complete}")
file(TOUCH "${STAMP}")
