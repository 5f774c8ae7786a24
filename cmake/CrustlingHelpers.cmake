# Shared warning flags and small helpers for modules, tests and benchmarks.

set(CRUSTLING_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# Errors only where someone watches them (test.sh, CI): a packager's newer compiler
# may add warnings, and that must not break their build.
if(CRUSTLING_WERROR)
  list(APPEND CRUSTLING_WARNINGS -Werror)
endif()

set(crustling_gcc OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(crustling_gcc ON)
endif()
if(crustling_gcc AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12's -Wrestrict misfires inside libstdc++ when `"text" + std::string`
  # (an insert at the front) is inlined at -O3, so Release alone goes without it.
  list(APPEND CRUSTLING_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

if(CRUSTLING_SANITIZE)
  if(crustling_gcc)
    # GCC's uninitialised-use analysis gives false alarms on sanitizer-instrumented code.
    list(APPEND CRUSTLING_WARNINGS -Wno-maybe-uninitialized)
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# crustling_module(NAME SOURCES a.cpp b.cpp DEPS other_modules... LIBS system_libs...)
# Builds the static library eng_<NAME>.
function(crustling_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(eng_${name} STATIC ${M_SOURCES})
  target_compile_options(eng_${name} PRIVATE ${CRUSTLING_WARNINGS})
  foreach(dep ${M_DEPS})
    target_link_libraries(eng_${name} PUBLIC eng_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(eng_${name} PUBLIC ${M_LIBS})
  endif()
endfunction()

# crustling_test(NAME SOURCES a.cpp DEPS libs...)
# One GoogleTest executable, registered with ctest test by test.
function(crustling_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${CRUSTLING_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE CRUSTLING_ASSETS_DIR="${CRUSTLING_ASSETS_DIR}"
                                             CRUSTLING_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# crustling_bench(NAME SOURCES a.cpp DEPS libs...)
function(crustling_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${CRUSTLING_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()

# crustling_level_test(NAME SOURCES a.cpp ...)
# A game test: the game library, the headless harness and the art set.
function(crustling_level_test name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  crustling_test(${name} SOURCES ${L_SOURCES} DEPS crustling_game eng_testing game_test_sound_lengths ${L_DEPS})
  if(TARGET crustling_assets)
    add_dependencies(${name} crustling_assets)
  endif()
endfunction()

# crustling_screens(NAME SOURCES a.cpp ...)
# Not a test: a program that plays a screen through the harness and saves frames.
function(crustling_screens name)
  cmake_parse_arguments(S "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${S_SOURCES})
  target_compile_options(${name} PRIVATE ${CRUSTLING_WARNINGS})
  target_link_libraries(${name} PRIVATE crustling_game eng_testing eng_render ${S_DEPS})
  target_compile_definitions(${name} PRIVATE CRUSTLING_ASSETS_DIR="${CRUSTLING_ASSETS_DIR}")
  if(TARGET crustling_assets)
    add_dependencies(${name} crustling_assets)
  endif()
endfunction()
