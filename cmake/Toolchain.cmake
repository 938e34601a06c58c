set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)

# Rules and fights must match the server bit for bit, and arm64 would otherwise fuse multiply and add.
add_compile_options(-ffp-contract=off)

set(TOLVARIS_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty for none")
if(TOLVARIS_SANITIZERS)
    add_compile_options(-fsanitize=${TOLVARIS_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TOLVARIS_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # These two settings let ccache serve sources that use a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
    # Dropping unused sections and folding identical functions whose address nobody takes leaves less code to load.
    # The linker crashes folding a sanitized program, which has no need to be small.
    if(NOT TOLVARIS_SANITIZERS)
        add_link_options(-Wl,--gc-sections -Wl,--icf=safe)
    endif()
endif()
