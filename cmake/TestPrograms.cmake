# Test programs and how CTest runs them.
#
#   idle_test_program(NAME SOURCES files... [LINK libraries...] [ENVIRONMENT VAR=value...] [NO_PCH])
#
# builds a GoogleTest program with the shared precompiled headers at
# IDLE_TEST_FLAGS and registers it with CTest. NO_PCH is for a program whose
# libraries add definitions that change the system headers (SDL's
# _DEFAULT_SOURCE, say), so the shared headers do not fit it. With IDLE_TEST_SHARDS at 0
# (the default of a normal tree) every test case is its own CTest entry;
# above 0 (the default under SANITIZE, where a process start costs more than
# most tests) each program runs as that many GoogleTest shards.

# Test code is built for build speed; the code it tests keeps its
# configuration's flags. Under the sanitizers the test code itself is
# checked by AddressSanitizer alone: the undefined-behaviour checks, which
# double its compile time, stay on the code under test.
set(IDLE_TEST_FLAGS -O0 -g1)
if(SANITIZE)
  list(APPEND IDLE_TEST_FLAGS -fno-sanitize=undefined,float-cast-overflow)
endif()

if(SANITIZE)
  set(shards 3)
else()
  set(shards 0)
endif()
set(IDLE_TEST_SHARDS ${shards} CACHE STRING "GoogleTest shards a test program runs as (0: one CTest entry per test case)")

# The headers every test program precompiles, built once in test_pch and
# reused by each program: only what is large and seldom changes.
add_library(test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/Precompiled.cpp)
target_link_libraries(test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
target_compile_options(test_pch PRIVATE ${IDLE_TEST_FLAGS})
target_precompile_headers(test_pch PRIVATE
  <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>
  <algorithm> <chrono> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <set> <sstream> <string> <thread> <unordered_map> <utility> <vector>)

function(idle_test_program name)
  cmake_parse_arguments(arg "NO_PCH" "" "SOURCES;LINK;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${IDLE_TEST_FLAGS})
  if(NOT arg_NO_PCH)
    target_precompile_headers(${name} REUSE_FROM test_pch)
  endif()
  if(IDLE_TEST_SHARDS GREATER 0)
    math(EXPR last "${IDLE_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}.${index} COMMAND ${name})
      set_tests_properties(${name}.${index} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${IDLE_TEST_SHARDS};GTEST_SHARD_INDEX=${index};${arg_ENVIRONMENT}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
