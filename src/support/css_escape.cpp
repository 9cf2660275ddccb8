#include "support/css_escape.h"

#include "support/utf8.h"

namespace dc {
namespace {

constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// "\" + the code point in lower-case hex + " ": the space ends the escape, so that a hex
// digit after it is not read as part of it.
void append_code_point_escape(unsigned char c, std::string& out) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += '\\';
  if (c >= 0x10) out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
  out += ' ';
}

}  // namespace

std::string css_escape(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 4);
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (c == 0) {
      append_utf8(0xFFFD, out);
    } else if (c < 0x20 || c == 0x7F || (i == 0 && is_digit(c)) ||
               (i == 1 && is_digit(c) && name[0] == '-')) {
      append_code_point_escape(c, out);
    } else if (i == 0 && c == '-' && name.size() == 1) {
      out += "\\-";
    } else if (c >= 0x80 || c == '-' || c == '_' || is_digit(c) || (c >= 'a' && c <= 'z') ||
               (c >= 'A' && c <= 'Z')) {
      out += static_cast<char>(c);
    } else {
      out += '\\';
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace dc
