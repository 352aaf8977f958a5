# A room is one folder of the program built as one library. Its headers are reached only by the
# room's name and the file's ("window/form.h"), through a folder of links in the build tree:
# one for the headers the rooms above may use, one for the headers only the room itself uses.
# A room sees its own headers and those of the rooms it is built on, and nothing else, so an
# include that points up, or across to a room that is not below, does not compile.
#
#   marbelin_room(<target> NAME <room> [FOLDER <dir>] [BELOW <targets>...] SOURCES <files>...
#                 [PUBLIC_HEADERS <files>...] [PRIVATE_HEADERS <files>...])
#
# FOLDER is the room's folder, relative to the current one (the current one if not given).
# BELOW names the rooms it is built on; their headers reach the rooms above it as well, since
# the order is one line, each room above all the rooms below it. <target>_internals is the room
# with its private headers, for its programs and its tests.
function(marbelin_room target)
  cmake_parse_arguments(ROOM "" "NAME;FOLDER" "BELOW;SOURCES;PUBLIC_HEADERS;PRIVATE_HEADERS" ${ARGN})
  set(stage ${CMAKE_BINARY_DIR}/rooms/${ROOM_NAME})
  cmake_path(APPEND CMAKE_CURRENT_SOURCE_DIR "${ROOM_FOLDER}" OUTPUT_VARIABLE folder_path)
  foreach(list SOURCES PUBLIC_HEADERS PRIVATE_HEADERS)
    list(TRANSFORM ROOM_${list} PREPEND ${folder_path}/ REGEX "^[^/]")
  endforeach()
  # Made afresh at every configure, so a header dropped from the lists is gone from the rooms too.
  file(REMOVE_RECURSE ${stage})
  foreach(kind PUBLIC PRIVATE)
    string(TOLOWER ${kind} folder)
    file(MAKE_DIRECTORY ${stage}/${folder}/${ROOM_NAME})
    foreach(header IN LISTS ROOM_${kind}_HEADERS)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${stage}/${folder}/${ROOM_NAME}/${name}
           SYMBOLIC)
    endforeach()
  endforeach()
  add_library(${target} STATIC ${ROOM_SOURCES} ${ROOM_PUBLIC_HEADERS} ${ROOM_PRIVATE_HEADERS})
  target_include_directories(${target} PUBLIC ${stage}/public PRIVATE ${stage}/private)
  target_link_libraries(${target} PUBLIC ${ROOM_BELOW})
  set_property(TARGET ${target} PROPERTY MARBELIN_ROOM ${ROOM_NAME})
  set_property(GLOBAL APPEND PROPERTY MARBELIN_ROOMS ${target})

  add_library(${target}_internals INTERFACE)
  target_include_directories(${target}_internals INTERFACE ${stage}/private)
  target_link_libraries(${target}_internals INTERFACE ${target})
endfunction()
