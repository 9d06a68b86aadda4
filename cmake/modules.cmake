# Helpers that keep each module's CMakeLists.txt to a line or two.

function(collection_warnings target)
  # -Winvalid-pch: a target whose flags stop it sharing the precompiled header
  # says so, instead of quietly parsing everything again.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Winvalid-pch)
  # GCC 12's optimiser reports overlaps, overflows and out-of-bounds copies inside
  # libstdc++'s own `"text" + std::string` (known false positives of that release).
  # Without a precompiled header they stay hidden as system-header warnings; with
  # one that release shows them at every string concatenation. They say nothing
  # about our code, and the sanitizer build checks real bounds at run time.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread)
  endif()
  if(COLLECTION_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(COLLECTION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Two precompiled headers shared by every target (cmake/precompiled/): one for
# the modules, one for the test programs. Each is compiled once and reused, so
# the standard library and the test framework are parsed once per build.
# SDL's flags define _REENTRANT for the targets that use it; defining it for
# every target (a no-op with today's C library) lets them all share one header.
add_compile_definitions(_REENTRANT)
function(collection_precompiled name header)
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled/empty.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${header})
  collection_warnings(${name})
endfunction()
collection_precompiled(collection_pch_modules common.h glm::glm)
collection_precompiled(collection_pch_tests tests.h glm::glm GTest::gtest GTest::gmock)

# Every .cpp below the given folders (relative to the current one), or below
# the current folder when none are given.
function(collection_sources out)
  set(dirs ${ARGN})
  if(NOT dirs)
    set(dirs .)
  endif()
  set(sources)
  foreach(d IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# collection_library(NAME [DIRS dir...] [DEPS ...] [EXCLUDE regex])
# A static library of every .cpp below DIRS.
function(collection_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  collection_sources(sources ${ARG_DIRS})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A module whose first source is still to come: headers only, for now.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM collection_pch_modules)
  collection_warnings(${name})
endfunction()

# collection_tests(NAME [DIRS dir...] [EXCLUDE regex] DEPS ...)
# One GoogleTest executable of every .cpp below DIRS, each test known to CTest.
# Tests that open a window or a sound device set SDL's off-screen and dummy
# drivers themselves (see engine/testing/headless_drivers.h).
function(collection_tests name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  collection_sources(sources ${ARG_DIRS})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE COLLECTION_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_precompile_headers(${name} REUSE_FROM collection_pch_tests)
  collection_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# collection_bench(NAME SOURCES ... DEPS ...)
function(collection_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT COLLECTION_BENCH)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  collection_warnings(${name})
endfunction()
