// Reads FIFO lines, one per input line written in hex, and prints how the browser model reads
// each: "run<TAB>NAME<TAB>OPTIONS<TAB>ARGUMENT-IN-HEX" or "refused<TAB>WHY". For
// browser_model_check.py,
// which compares the model with qutebrowser's own parser.

#include <iostream>
#include <string>

#include "browser_line.h"

namespace {

std::string from_hex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

std::string to_hex(const std::string& bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace

int main() {
  std::string hex;
  while (std::getline(std::cin, hex)) {
    dc::fuzz::BrowserReading reading = dc::fuzz::read_browser_line(from_hex(hex));
    if (!reading.command) {
      std::cout << "refused\t" << reading.error << "\n";
      continue;
    }
    std::string options;
    for (const std::string& option : reading.command->options) options += option + " ";
    std::cout << "run\t" << reading.command->name << "\t" << options << "\t"
              << to_hex(reading.command->argument) << "\n";
  }
}
