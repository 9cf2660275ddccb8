// Prints the data prelude of the page runner's bundle, so that the runner's tests under node
// read the very tables the page gets. With --normalise, folds texts as the C++ heuristic does
// instead: NUL-separated texts on standard input, each folded text followed by a NUL on
// standard output, for a test that compares the runner's folding character by character.

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "heuristic/normalise.h"
#include "runner/bundle.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--normalise") {
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1) {
      std::cout << dc::heuristic::normalise(std::string_view(input).substr(start, end - start))
                << '\0';
    }
  } else if (argc == 1) {
    std::cout << dc::runner::data_prelude();
  } else {
    std::cerr << "usage: runner-prelude [--normalise]\n";
    return 2;
  }
  return std::cout.good() ? 0 : 1;
}
