# libFuzzer targets, one per input surface. Included by cmake/sanitize.cmake at the end of the
# top-level configure, only with -DDC_FUZZ=ON (clang); run them with fuzz/run.sh.
set(DC_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DC_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)

# The browser's reading of FIFO lines, shared by every target that checks commands.
add_library(dc_fuzz_support STATIC ${DC_FUZZ_DIR}/browser_line.cpp ${DC_FUZZ_DIR}/command_check.cpp)
target_link_libraries(dc_fuzz_support PUBLIC decline_cookies_core)
target_include_directories(dc_fuzz_support PUBLIC ${DC_FUZZ_DIR})

# dc_add_fuzzer(NAME SOURCES...): a fuzz target NAME built from SOURCES.
set(DC_FUZZERS "" CACHE INTERNAL "")
function(dc_add_fuzzer name)
  list(TRANSFORM ARGN PREPEND ${DC_FUZZ_DIR}/)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DC_FUZZ_BINARY_DIR})
  target_link_libraries(${name} PRIVATE dc_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(DC_FUZZERS ${DC_FUZZERS} ${name} CACHE INTERNAL "")
endfunction()

dc_add_fuzzer(text_forms_fuzzer text_forms_fuzzer.cpp)
dc_add_fuzzer(url_host_fuzzer url_host_fuzzer.cpp)
dc_add_fuzzer(selector_fuzzer selector_fuzzer.cpp)
dc_add_fuzzer(html_document_fuzzer html_document_fuzzer.cpp)
dc_add_fuzzer(html_work_fuzzer html_work_fuzzer.cpp)
dc_add_fuzzer(xml_rules_fuzzer xml_rules_fuzzer.cpp)
dc_add_fuzzer(blocklist_fuzzer blocklist_fuzzer.cpp)

# fuzz/run.sh reads the list of targets from here.
add_custom_target(fuzzers DEPENDS ${DC_FUZZERS})
file(GENERATE OUTPUT ${DC_FUZZ_BINARY_DIR}/fuzzers.txt CONTENT "$<JOIN:${DC_FUZZERS},\n>\n")
