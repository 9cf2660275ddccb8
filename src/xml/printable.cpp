#include "xml/printable.h"

#include "utf8.h"

namespace dc::xml {
namespace {

// Length of the UTF-8 sequence that the lead byte `c` announces, 0 when it starts none.
size_t sequence_length(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 0;
}

void append_hex(std::string& out, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

}  // namespace

std::string printable(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    switch (c) {
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\'':
        out += "\\'";
        ++i;
        continue;
      case '\0':
        out += "\\0";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      default:
        break;
    }
    size_t length = sequence_length(c);
    bool valid =
        length != 0 && i + length <= bytes.size() && is_valid_utf8(bytes.substr(i, length));
    bool control = c < 0x20 || c == 0x7F ||
                   (c == 0xC2 && valid && static_cast<unsigned char>(bytes[i + 1]) < 0xA0);
    if (!valid) {
      append_hex(out, c);
      ++i;
    } else if (control) {
      for (size_t k = 0; k < length; ++k) append_hex(out, static_cast<unsigned char>(bytes[i + k]));
      i += length;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string quoted(std::string_view bytes) { return "\"" + printable(bytes) + "\""; }

}  // namespace dc::xml
