# Turns the runner's JavaScript files into one C++ source: their text, in the order given, inside
# a raw string literal. Run as a script (cmake -P) with OUT, the source to write, and FILES, the
# files as a ;-list. Stops the build where a file holds the literal's closing delimiter, which
# would end the literal early.
set(delimiter "dc_runner_js")
set(text "")
foreach(file IN LISTS FILES)
  file(READ "${file}" content)
  string(FIND "${content}" ")${delimiter}\"" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${file} holds \")${delimiter}\"\", which ends the embedded text")
  endif()
  get_filename_component(name "${file}" NAME)
  string(APPEND text "// ${name}\n${content}\n")
endforeach()
set(source "// Generated from src/runner/*.js by embed_js.cmake; do not edit.\n")
string(APPEND source "#include <string_view>\n\nnamespace dc::runner {\n")
string(APPEND source "extern const std::string_view kScriptSources;\n")
string(APPEND source "const std::string_view kScriptSources = R\"${delimiter}(${text})${delimiter}\";\n")
string(APPEND source "}  // namespace dc::runner\n")
# Written only when it changed, so that an unchanged runner does not rebuild the library.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${source}")
