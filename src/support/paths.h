#pragma once

#include <string>
#include <string_view>

namespace dc {

// Appends one path component: a single '/' goes between the two, none when `base` is empty or
// already ends in '/'. Paths are byte strings as the operating system gives them.
std::string join_path(std::string_view base, std::string_view component);

// The rule directory under the browser's data directory.
std::string rule_directory(std::string_view data_dir);

// True when `path` names a directory, symbolic links followed; a path that cannot be examined
// is not a directory.
bool is_directory(const std::string& path);

// The last component of a path: everything after its last '/'.
std::string_view file_name(std::string_view path);

}  // namespace dc
