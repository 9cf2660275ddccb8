// Prints names chosen to fall on one slot of the page's index or the blocklist's set as their
// hashes once were (tests/faults/chosen_names.h), or names of no pattern, one a line, for
// bench/run's hostile pages beside flat ones.
//
//     chosen_names index|name-set|plain COUNT
#include "faults/chosen_names.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chosen_names index|name-set|plain COUNT\n");
    return 2;
  }
  std::string_view kind = argv[1];
  size_t count = std::strtoul(argv[2], nullptr, 10);
  std::vector<std::string> names;
  if (kind == "index") {
    names = dc::faults::names_for_former_index(count);
  } else if (kind == "name-set") {
    names = dc::faults::names_for_former_name_set(count);
  } else if (kind == "plain") {
    names = dc::faults::plain_names(count);
  } else {
    std::fprintf(stderr, "chosen_names: unknown kind %s\n", argv[1]);
    return 2;
  }
  for (const std::string& name : names) std::printf("%s\n", name.c_str());
  return 0;
}
