#include "xml/printable.h"

#include "support/utf8.h"

namespace dc::xml {
namespace {

// Length of the UTF-8 sequence that the lead byte `c` announces, 0 when it starts none.
size_t sequence_length(unsigned char c) {
  // Only the top bits are tested, so C0 or F5 still gets a length; printable relies on
  // is_valid_utf8 to reject them.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 0;
}

struct Range {
  char32_t first;
  char32_t last;
};

// Unicode 15's format characters (general category Cf), and the line and paragraph separators
// (Zl, Zp), which some terminals and editors break the line at. Sorted.
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool is_invisible(char32_t cp) {
  for (const Range& range : kInvisible) {
    // The table's order allows this early exit: a code point below a range cannot be in a later
    // one.
    if (cp < range.first) return false;
    if (cp <= range.last) return true;
  }
  return false;
}

// The code point of the valid UTF-8 sequence of `length` bytes at the start of `bytes`.
char32_t decode(std::string_view bytes, size_t length) {
  // Indexed by length, the mask strips the lead byte's marker bits. E2 80 8B gives 0x2, then 0x80,
  // then 0x200B.
  constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(bytes[0]) & kLeadMask[length];
  for (size_t k = 1; k < length; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
  return cp;
}

void append_hex(std::string& out, unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

enum class Quoting { kQuoted, kAsWritten };

std::string escaped(std::string_view bytes, Quoting quoting) {
  std::string out;
  out.reserve(bytes.size() + 2);
  size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    // Quoted text names its quotes, backslashes and blanks; code is shown as written.
    if (quoting == Quoting::kQuoted) switch (c) {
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
                   (c == 0xC2 && valid && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) ||
                   (valid && length > 1 && is_invisible(decode(bytes.substr(i), length)));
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

}  // namespace

std::string printable(std::string_view bytes) { return escaped(bytes, Quoting::kQuoted); }

std::string without_controls(std::string_view bytes) { return escaped(bytes, Quoting::kAsWritten); }

std::string quoted(std::string_view bytes) { return "\"" + printable(bytes) + "\""; }

}  // namespace dc::xml
