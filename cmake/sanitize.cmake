# Builds for hostile input. Both options are meant for a build folder of their own.
#
# DC_SANITIZE: every target (library, userscript, tests) with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer. Any report aborts the process, so a single finding fails the
# test that triggered it instead of scrolling past in the log.
#
# DC_FUZZ: the library instrumented for libFuzzer (clang only) plus the fuzz targets in fuzz/.
option(DC_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DC_FUZZ "Build the libFuzzer targets in fuzz/ (requires clang)" OFF)

set(DC_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                       -fno-omit-frame-pointer)

if(DC_SANITIZE OR DC_FUZZ)
  # For the few tests that take away what the sanitizer runtime itself needs (all file
  # descriptors: its memory probes open a pipe) and must skip in these builds.
  add_compile_definitions(DC_SANITIZED=1)
  # The checked build: DC_ASSERT on every link, tail and offset of the HTML arena
  # (support/check.h); under AddressSanitizer the arena also poisons what it has not handed out.
  add_compile_definitions(DC_CHECKED=1)
  # An assertion that fires is a finding as well.
  string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_CXX_FLAGS_RELWITHDEBINFO
                       "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
  string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_CXX_FLAGS_RELEASE
                       "${CMAKE_CXX_FLAGS_RELEASE}")
endif()

if(DC_SANITIZE)
  add_compile_options(${DC_SANITIZER_FLAGS})
  add_link_options(${DC_SANITIZER_FLAGS})
endif()

if(DC_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "DC_FUZZ needs clang (configure with CXX=clang++)")
  endif()
  # Coverage feedback for the library; only the fuzz targets link libFuzzer's main.
  add_compile_options(${DC_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${DC_SANITIZER_FLAGS})
  # The targets need the library, which is declared after this file is included.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include
                 ${CMAKE_SOURCE_DIR}/fuzz/fuzzers.cmake)
endif()
