include(GoogleTest)

set(TOLVARIS_COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory> <optional> <span> <stdexcept>
    <string> <string_view> <unordered_map> <unordered_set> <variant> <vector> <fmt/format.h> <boost/describe.hpp>)

# Adds every folder that matches one of the patterns and has a CMakeLists.txt.
function(tolvaris_add_folders)
    foreach(pattern IN LISTS ARGN)
        file(GLOB matches CONFIGURE_DEPENDS ${pattern}/CMakeLists.txt)
        list(APPEND lists ${matches})
    endforeach()
    list(REMOVE_DUPLICATES lists)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# The sources below the current folder, but for programs' entry points (XMain.cpp) and fuzzers (XFuzzer.cpp).
function(tolvaris_glob_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "(Main|Fuzzer)\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Puts on a library's include path its own folder alone, as it is named from src/ (the sandbox's from the top), in a
# tree of links of its own. What it links publicly passes theirs on, so a header of a library that it does not link
# cannot be found, and includes stay within what its CMakeLists.txt declares.
function(tolvaris_expose_folder target)
    set(top ${PROJECT_SOURCE_DIR}/src)
    cmake_path(IS_PREFIX top ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE below_src)
    if(NOT below_src)
        set(top ${PROJECT_SOURCE_DIR})
    endif()
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${top} OUTPUT_VARIABLE folder)
    set(view ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${view}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${view})
endfunction()

# tolvaris_library(NAME [PUBLIC libraries...] [PRIVATE libraries...] [PCH headers...])
# Makes the current folder a library.
function(tolvaris_library name)
    cmake_parse_arguments(arg "" "" "PUBLIC;PRIVATE;PCH" ${ARGN})
    tolvaris_glob_sources(sources)
    add_library(${name} STATIC ${sources})
    tolvaris_expose_folder(${name})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} PRIVATE ${TOLVARIS_COMMON_HEADERS} ${arg_PCH})
endfunction()

# tolvaris_program(NAME XMain.cpp libraries...)
function(tolvaris_program name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_dependencies(${name} assets)
endfunction()

# tolvaris_tests(NAME libraries... [PCH headers...])
# Makes the current folder a test program. TOLVARIS_SOURCE_DIR leads its tests to their fixtures.
function(tolvaris_tests name)
    cmake_parse_arguments(arg "" "" "PCH" ${ARGN})
    tolvaris_glob_sources(sources)
    tolvaris_program(${name} "${sources}" ${arg_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE TOLVARIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_precompile_headers(${name} PRIVATE ${TOLVARIS_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h> ${arg_PCH})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

    # Each XFuzzer.cpp of the folder becomes the program XFuzzer, whose seeds are in corpus/XFuzzer. With the fuzz
    # preset it is a libFuzzer program; otherwise it replays its seeds, as the test Fuzz.XFuzzer.
    file(GLOB fuzzers CONFIGURE_DEPENDS *Fuzzer.cpp)
    foreach(source IN LISTS fuzzers)
        cmake_path(GET source STEM fuzzer)
        if(TOLVARIS_SANITIZERS MATCHES fuzzer)
            tolvaris_program(${fuzzer} ${source} ${arg_UNPARSED_ARGUMENTS} fuzz-input -fsanitize=fuzzer)
        else()
            tolvaris_program(${fuzzer} ${source} ${arg_UNPARSED_ARGUMENTS} fuzz-input fuzz-replay)
            add_test(NAME Fuzz.${fuzzer} COMMAND ${fuzzer} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${fuzzer})
        endif()
        target_compile_definitions(${fuzzer} PRIVATE TOLVARIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    endforeach()
endfunction()

# tolvaris_feature(NAME features...)
# Makes the current folder the library game-NAME. Features include much the same headers, so they share one
# precompiled header, which game-ui builds.
function(tolvaris_feature name)
    tolvaris_glob_sources(sources)
    add_library(game-${name} STATIC ${sources})
    tolvaris_expose_folder(game-${name})
    list(TRANSFORM ARGN PREPEND game-)
    target_link_libraries(game-${name} PUBLIC ${ARGN})
    target_precompile_headers(game-${name} REUSE_FROM game-ui)
endfunction()
