find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(SDL REQUIRED sdl2 SDL2_ttf SDL2_image SDL2_mixer glesv2 egl)
pkg_check_modules(HTTPLIB REQUIRED cpp-httplib)
pkg_check_modules(LIBS REQUIRED fmt libcurl liblz4 zlib openssl yaml-cpp libutf8proc)
pkg_check_modules(LUA REQUIRED lua5.4)  # The bench's peer, and nothing else.

# libbacktrace ships inside GCC, among headers that must not shadow clang's own.
execute_process(COMMAND g++ -print-file-name=include OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)

# Every file gets the same flags, or it could not share a precompiled header.
add_compile_options("SHELL:-idirafter ${gcc_include}" ${HTTPLIB_CFLAGS_OTHER})
add_compile_definitions(MSGPACK_NO_BOOST GLM_FORCE_CTOR_INIT GLM_ENABLE_EXPERIMENTAL)
set(MOCHI_LIBRARIES ${SDL_LIBRARIES} ${HTTPLIB_LIBRARIES} ${LIBS_LIBRARIES} backtrace)
