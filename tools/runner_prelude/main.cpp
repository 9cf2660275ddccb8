// Prints the data prelude of the page runner's bundle, so that the runner's tests under node
// read the very tables the page gets.

#include <iostream>

#include "runner/phrase_data.h"

int main() {
  std::cout << dc::runner::phrase_prelude();
  return std::cout.good() ? 0 : 1;
}
