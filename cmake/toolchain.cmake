if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "Mochi needs clang (GCC 12 miscompiles its coroutines). Use a preset: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Contraction stays off so that a seeded run repeats exactly on every machine.
add_compile_options(-ffp-contract=off -pthread
                    -gline-tables-only -fdebug-info-for-profiling -fdebug-compilation-dir=. -fno-omit-frame-pointer
                    -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-unused-parameter
                    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=lld-19 -pthread)
include_directories(src tools)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# In an optimised build each function gets a section of its own, and the linker lays out first, in the order of
# cmake/function-order.txt, the functions that the game's frames run, so that their code lies together in few pages
# and their fetches stream. scripts/function-order makes the file again from profiles of play; a name in it that the
# code no longer has is passed over without a word.
set(MOCHI_FUNCTION_ORDER_FILE ${CMAKE_SOURCE_DIR}/cmake/function-order.txt)
if(CMAKE_CXX_FLAGS MATCHES "-O[23s]" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize|-fprofile")
  set(default_order ON)
else()
  set(default_order OFF)
endif()
option(MOCHI_FUNCTION_ORDER "Lay out the hottest functions together, in the order of cmake/function-order.txt"
       ${default_order})
if(MOCHI_FUNCTION_ORDER)
  add_compile_options(-ffunction-sections)
  add_link_options(-Wl,--symbol-ordering-file=${MOCHI_FUNCTION_ORDER_FILE} -Wl,--no-warn-symbol-ordering)
endif()
