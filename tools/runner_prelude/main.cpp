// Prints the data prelude of the page runner's bundle, so that the runner's tests under node
// read the very tables the page gets.

#include <iostream>

#include "runner/bundle.h"

int main() {
  std::cout << dc::runner::data_prelude();
  return std::cout.good() ? 0 : 1;
}
