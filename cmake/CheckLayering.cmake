# Fails when a lower layer reaches into a higher one: engine/ must not use
# ui/, net/, platform/ or src/, and ui/, net/ and platform/ must not use src/.
# Inside src/, the client core (src/Singleton, src/Network, src/Scene) uses
# no screen family's files, and no file of src/Layer/ uses the files of a
# family it is not in (src/main.cpp, which puts the program together, may
# use any). The families are the folders of src/Layer/ but the shared ones:
# the main screen with its bars, the rich text, the widget helpers and the
# building blocks two families use (Shared); the headers directly in
# src/Layer/ are the screens' interfaces to the core. A family reaches
# another through the registry and the services. The crossings not mended
# yet are listed in the TO_MEND file, one "<file> includes <file>" a line;
# a listed crossing that is gone fails too, so the list only shrinks. Every
# #include is resolved the way the compiler would (the including file's
# folder, the root, src/), and the link graph CMake wrote at configure time
# is checked against the layers' rules.
#
#   cmake -DROOT=<tree> [-DLINKS=<file of "target: libraries" lines>]
#         [-DTO_MEND=<file of crossings not mended yet>] -P CheckLayering.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# Layer of a path below ROOT, or "" when it is in none.
function(layer_of path out)
  file(RELATIVE_PATH rel "${ROOT}" "${path}")
  set(layer "")
  foreach(candidate engine ui net platform src)
    if(rel MATCHES "^${candidate}/")
      set(layer ${candidate})
    endif()
  endforeach()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The files of the tree a source includes, resolved as the compiler would
# (the source's folder, the root, src/); system headers are left out.
function(included_files source out)
  set(files "")
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(folder "${source}" DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" name "${line}")
    set(found "")
    foreach(candidate "${folder}/${name}" "${ROOT}/${name}" "${ROOT}/src/${name}")
      if(NOT found AND EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
        get_filename_component(found "${candidate}" REALPATH)
      endif()
    endforeach()
    if(found)
      list(APPEND files "${found}")
    endif()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

set(forbidden_engine ui net platform src)
set(forbidden_ui src)
set(forbidden_net src)
set(forbidden_platform src)

set(faults "")
foreach(layer engine ui net platform)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.hpp" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    included_files("${source}" files)
    foreach(found ${files})
      layer_of("${found}" target)
      if(target IN_LIST forbidden_${layer})
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        file(RELATIVE_PATH what "${ROOT}" "${found}")
        string(APPEND faults "  ${where} includes ${what} (${layer}/ must not use ${target}/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# The family a path below ROOT belongs to, or "" when it is in none.
set(shared_folders MainLayer RichText Shared UtilLayer)
function(family_of path out)
  file(RELATIVE_PATH rel "${ROOT}" "${path}")
  set(family "")
  if(rel MATCHES "^src/Layer/([^/]+)/")
    if(NOT CMAKE_MATCH_1 IN_LIST shared_folders)
      set(family ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${family}" PARENT_SCOPE)
endfunction()

set(to_mend "")
if(TO_MEND AND EXISTS "${TO_MEND}")
  file(STRINGS "${TO_MEND}" to_mend REGEX "^src/")
endif()
set(crossings "")

file(GLOB_RECURSE sources "${ROOT}/src/*.h" "${ROOT}/src/*.hpp" "${ROOT}/src/*.cpp")
list(SORT sources)
foreach(source ${sources})
  file(RELATIVE_PATH where "${ROOT}" "${source}")
  set(core "")
  if(where MATCHES "^src/(Singleton|Network|Scene)/")
    set(core ${CMAKE_MATCH_1})
  endif()
  if(NOT core AND NOT where MATCHES "^src/Layer/")
    continue()
  endif()
  family_of("${source}" own)
  set(user "src/Layer/")
  if(own)
    set(user "the family ${own}")
  elseif(where MATCHES "^src/Layer/([^/]+)/")
    set(user "src/Layer/${CMAKE_MATCH_1}/")
  endif()
  included_files("${source}" files)
  foreach(found ${files})
    family_of("${found}" theirs)
    if(NOT theirs OR theirs STREQUAL own)
      continue()
    endif()
    file(RELATIVE_PATH what "${ROOT}" "${found}")
    if(core)
      string(APPEND faults "  ${where} includes ${what} (src/${core}/ must not use a screen family)\n")
      continue()
    endif()
    set(crossing "${where} includes ${what}")
    list(APPEND crossings "${crossing}")
    if(NOT crossing IN_LIST to_mend)
      string(APPEND faults "  ${crossing} (${user} must not use the family ${theirs})\n")
    endif()
  endforeach()
endforeach()
foreach(listed ${to_mend})
  if(NOT listed IN_LIST crossings)
    string(APPEND faults "  ${listed} is mended: take its line out of the list to mend\n")
  endif()
endforeach()

# Libraries built from each layer, and what each may not link.
set(libraries_engine engine engine_sdl)
set(libraries_ui ui screen_check)
set(libraries_net net)
set(libraries_platform platform)
set(libraries_src configures clientlib)
if(LINKS)
  file(STRINGS "${LINKS}" entries)
  foreach(entry ${entries})
    string(REGEX MATCH "^([^:]+): *(.*)$" ignored "${entry}")
    set(library "${CMAKE_MATCH_1}")
    string(REPLACE " " ";" linked "${CMAKE_MATCH_2}")
    foreach(layer engine ui net platform)
      if(NOT library IN_LIST libraries_${layer})
        continue()
      endif()
      foreach(higher ${forbidden_${layer}})
        foreach(other ${libraries_${higher}})
          if(other IN_LIST linked)
            string(APPEND faults "  library ${library} links ${other} (${layer}/ must not use ${higher}/)\n")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endif()

if(faults)
  message(FATAL_ERROR "layering broken:\n${faults}")
endif()
message(STATUS "layering kept")
