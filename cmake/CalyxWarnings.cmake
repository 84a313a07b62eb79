# Compiler settings every project target shares: warnings, and the sanitizers of the asan and fuzz presets.
option(CALYX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CALYX_FUZZ "Build the libFuzzer targets (clang); everything is instrumented for them" OFF)
option(CALYX_FUZZ_COVERAGE "With CALYX_FUZZ: instrument for source coverage instead of the sanitizers" OFF)

add_library(calyx_options INTERFACE)
target_compile_options(calyx_options INTERFACE -Wall -Wextra)
# calyx_version.h: the version for C++ and for the Windows resource script alike.
configure_file(${PROJECT_SOURCE_DIR}/cmake/calyx_version.h.in ${PROJECT_BINARY_DIR}/calyx_version.h @ONLY)
target_include_directories(calyx_options INTERFACE ${PROJECT_BINARY_DIR})
if(CALYX_SANITIZE)
  # Optimised, as the frame comparisons run hundreds of frames; debug information and frame pointers
  # keep the sanitizers' reports readable.
  target_compile_options(calyx_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -O1 -g -fno-omit-frame-pointer)
  target_link_options(calyx_options INTERFACE -fsanitize=address,undefined)
endif()
if(CALYX_FUZZ AND CALYX_FUZZ_COVERAGE)
  target_compile_options(calyx_options INTERFACE -fprofile-instr-generate -fcoverage-mapping)
  target_link_options(calyx_options INTERFACE -fprofile-instr-generate)
elseif(CALYX_FUZZ)
  target_compile_options(calyx_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(calyx_options INTERFACE -fsanitize=address,undefined)
endif()
# The Windows saver is one file a user copies: no MinGW runtime DLLs beside it, and no link time in
# its header, so that the same sources give the same file.
if(WIN32)
  target_link_options(calyx_options INTERFACE -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
endif()
# The core reports failures by exceptions, which WebAssembly builds leave out unless asked: the
# browser's own (not emscripten's emulation, which sends every call that may throw out through
# JavaScript and back); the pixel loops widen to WebAssembly's 128-bit vectors, and large copies
# are one instruction rather than a call out to JavaScript. Every current browser runs all three.
if(EMSCRIPTEN)
  target_compile_options(calyx_options INTERFACE -fwasm-exceptions -msimd128 -mbulk-memory)
  target_link_options(calyx_options INTERFACE -fwasm-exceptions -mbulk-memory)
endif()
