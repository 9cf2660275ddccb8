# The HTML parser (tokenizer and tree builder); included from the top-level CMakeLists.txt.
target_sources(decline_cookies_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tokenizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parser.cpp
)
