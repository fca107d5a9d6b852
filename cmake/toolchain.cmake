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
