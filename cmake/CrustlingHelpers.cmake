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

# crustling_include_root(TARGET SCOPE DIR [RECURSE])
# Keeps the layers by the compiler: TARGET, and with PUBLIC or INTERFACE whatever links
# it, finds the headers of DIR at their repository path ("engine/scene/node.h") and no
# other header of the tree. The root, build/include/TARGET, holds one link per header;
# the glob is checked at every build, so an added or removed header is seen there.
function(crustling_include_root target scope dir)
  cmake_parse_arguments(R "RECURSE" "" "" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(patterns)
  foreach(ext h hpp inl)
    list(APPEND patterns ${CMAKE_SOURCE_DIR}/${dir}/*.${ext})
  endforeach()
  if(R_RECURSE)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${patterns})
  else()
    file(GLOB headers CONFIGURE_DEPENDS ${patterns})
  endif()
  set(wanted)
  foreach(header ${headers})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    set(link ${root}/${rel})
    list(APPEND wanted ${link})
    set(points_to "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} points_to)
    endif()
    if(NOT points_to STREQUAL header)
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(REMOVE ${link})
      file(CREATE_LINK ${header} ${link} SYMBOLIC)
    endif()
  endforeach()
  # Links left by headers since moved or removed.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link ${present})
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# crustling_module(NAME SOURCES a.cpp b.cpp DEPS other_modules... LIBS system_libs...)
# Builds the static library eng_<NAME>, which sees the headers of its own folder and of
# its DEPS (and theirs), nothing else.
function(crustling_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  add_library(eng_${name} STATIC ${M_SOURCES})
  target_compile_options(eng_${name} PRIVATE ${CRUSTLING_WARNINGS})
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  crustling_include_root(eng_${name} PUBLIC ${dir})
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
  target_link_libraries(${name} PRIVATE ${T_DEPS} crustling_test_headers GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE CRUSTLING_ASSETS_DIR="${CRUSTLING_ASSETS_DIR}"
                                             CRUSTLING_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# crustling_bench(NAME SOURCES a.cpp DEPS libs...)
function(crustling_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${CRUSTLING_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_DEPS} crustling_bench_headers benchmark::benchmark)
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
  target_link_libraries(${name} PRIVATE crustling_game eng_testing eng_render crustling_test_headers ${S_DEPS})
  target_compile_definitions(${name} PRIVATE CRUSTLING_ASSETS_DIR="${CRUSTLING_ASSETS_DIR}")
  if(TARGET crustling_assets)
    add_dependencies(${name} crustling_assets)
  endif()
endfunction()
