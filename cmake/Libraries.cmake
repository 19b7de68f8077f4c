# The layer libraries and how programs link them.
#
#   idle_library(NAME SOURCES files...)
#   idle_link(NAME PUBLIC|PRIVATE libraries...)
#   idle_link_objects(PROGRAM libraries...)
#
# A layer's code is compiled once, into NAME_objects (position-independent).
# NAME is the library programs link: with IDLE_SHARED_LIBS (the default) a
# shared library of those objects, so a change relinks that one library and
# not every program linking it; otherwise a static one. A program that must
# stand alone (the client a user runs) takes the objects themselves with
# idle_link_objects and needs none of the shared libraries.
#
# idle_link links both forms: NAME_objects gets the other layer's usage
# requirements (its objects stay in that layer's library), NAME links the
# other layer's library, and outside libraries are linked as given.

option(IDLE_SHARED_LIBS "Build the layer libraries as shared libraries (quick relinks); the client stays one program" ON)

function(idle_library name)
  cmake_parse_arguments(arg "" "" "SOURCES" ${ARGN})
  add_library(${name}_objects OBJECT ${arg_SOURCES})
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(IDLE_SHARED_LIBS)
    add_library(${name} SHARED)
  else()
    add_library(${name} STATIC)
  endif()
  target_link_libraries(${name} PUBLIC ${name}_objects)
endfunction()

function(idle_link name)
  set(scope PUBLIC)
  foreach(item ${ARGN})
    if(item STREQUAL "PUBLIC" OR item STREQUAL "PRIVATE" OR item STREQUAL "INTERFACE")
      set(scope ${item})
    elseif(TARGET ${item}_objects)
      target_link_libraries(${name}_objects ${scope} ${item}_objects)
      target_link_libraries(${name} ${scope} ${item})
    else()
      target_link_libraries(${name}_objects ${scope} ${item})
    endif()
  endforeach()
endfunction()

# The program carries the layers' code itself; the sections nothing reaches
# are dropped at its link.
# A sanitized tree ships nothing: there the program links the shared
# libraries like every other, instead of a second copy of their code.
function(idle_link_objects program)
  if(SANITIZE AND IDLE_SHARED_LIBS)
    target_link_libraries(${program} PRIVATE ${ARGN})
    return()
  endif()
  foreach(lib ${ARGN})
    target_link_libraries(${program} PRIVATE ${lib}_objects)
  endforeach()
  target_link_options(${program} PRIVATE -Wl,--gc-sections)
endfunction()
