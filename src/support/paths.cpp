/*
 * Joins and splits paths purely as strings; only the directory test asks the file system.
 */
#include "support/paths.h"

#include <sys/stat.h>

namespace dc {

std::string join_path(std::string_view base, std::string_view component) {
  std::string path(base);
  if (!path.empty() && path.back() != '/') path += '/';
  path += component;
  return path;
}

std::string rule_directory(std::string_view data_dir) {
  return join_path(data_dir, "cookie-blockers");
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string_view file_name(std::string_view path) {
  size_t slash = path.rfind('/');
  // Without a slash the whole path is the name; "a/b/" gives an empty one.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace dc
