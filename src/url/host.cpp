#include "url/host.h"

#include <dlfcn.h>
#include <unicode/uidna.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "support/utf8.h"

namespace dc::url {
namespace {

// Why a sub-parser failed: the name of the URL Standard's validation error.
struct Error {
  std::string_view name;
};

// A sub-parser's outcome: the value, or why there is none.
template <typename T>
using Parsed = std::variant<T, Error>;

using Ipv4Address = uint32_t;
using Ipv6Address = std::array<uint16_t, 8>;

// Byte classes of https://infra.spec.whatwg.org/ and
// https://url.spec.whatwg.org/#host-miscellaneous, indexed by byte; every byte >= 0x80 is outside
// all of them.
enum CharClass : uint8_t {
  kAlpha = 1 << 0,
  kDigit = 1 << 1,
  kHexDigit = 1 << 2,
  kSchemeChar = 1 << 3,       // alphanumeric, "+", "-", "."
  kForbiddenHost = 1 << 4,    // forbidden host code point
  kForbiddenDomain = 1 << 5,  // forbidden domain code point
  kC0ControlEncode = 1 << 6,  // C0 control percent-encode set
};

constexpr std::array<uint8_t, 256> make_char_classes() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    uint8_t bits = 0;
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (alpha) bits |= kAlpha;
    if (digit) bits |= kDigit;
    if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) bits |= kHexDigit;
    if (alpha || digit || c == '+' || c == '-' || c == '.') bits |= kSchemeChar;
    if (c < 0x80 && std::string_view("\0\t\n\r #/:<>?@[\\]^|", 18).find(static_cast<char>(c)) !=
                        std::string_view::npos) {
      bits |= kForbiddenHost | kForbiddenDomain;
    }
    if (c <= 0x1F || c == '%' || c == 0x7F) bits |= kForbiddenDomain;
    if (c <= 0x1F || c > 0x7E) bits |= kC0ControlEncode;
    table[c] = bits;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kCharClasses = make_char_classes();

constexpr bool has_class(char c, uint8_t cls) {
  return (kCharClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return to_lower(c) - 'a' + 10;
}

// https://url.spec.whatwg.org/#special-scheme
bool is_special_scheme(std::string_view scheme) {
  return scheme == "ftp" || scheme == "file" || scheme == "http" || scheme == "https" ||
         scheme == "ws" || scheme == "wss";
}

// https://url.spec.whatwg.org/#windows-drive-letter
bool is_windows_drive_letter(std::string_view text) {
  return text.size() == 2 && has_class(text[0], kAlpha) && (text[1] == ':' || text[1] == '|');
}

// https://url.spec.whatwg.org/#percent-decode
std::string percent_decode(std::string_view input) {
  std::string output;
  output.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '%' && i + 2 < input.size() && has_class(input[i + 1], kHexDigit) &&
        has_class(input[i + 2], kHexDigit)) {
      output += static_cast<char>(hex_value(input[i + 1]) * 16 + hex_value(input[i + 2]));
      i += 2;
    } else {
      output += input[i];
    }
  }
  return output;
}

// The URL Standard's IDNA settings for UTS #46: CheckBidi and CheckJoiners on, nontransitional
// processing, UseSTD3ASCIIRules off. CheckHyphens and VerifyDnsLength are off too; ICU always
// checks them, so their error bits are ignored (kIgnoredIdnaErrors).
constexpr uint32_t kIdnaOptions = UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ |
                                  UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_NONTRANSITIONAL_TO_UNICODE;
constexpr uint32_t kIgnoredIdnaErrors =
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;

#define DC_ICU_NAME_TEXT(name) #name
// The exported name of an ICU function: ICU's header renames each to carry its version
// ("uidna_openUTS46_72"), and expanding the macro first gives that name.
#define DC_ICU_NAME(name) DC_ICU_NAME_TEXT(name)

// ICU's UTS #46 mapper, loaded on first use: linking ICU made every run pay for relocating it
// at start-up, and nearly every page has an ASCII host, which never needs it. nullptr when
// the library or the mapper cannot be had; such hosts then fail as "domain to ASCII failed".
struct Idna {
  decltype(&uidna_nameToASCII_UTF8) name_to_ascii = nullptr;
  UIDNA* mapper = nullptr;
};

const Idna* idna() {
  static const Idna* loaded = []() -> const Idna* {
    // The library stays loaded for the rest of the run, like the mapper opened from it.
    void* library = ::dlopen("libicuuc.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    auto open = reinterpret_cast<decltype(&uidna_openUTS46)>(
        ::dlsym(library, DC_ICU_NAME(uidna_openUTS46)));
    auto close =
        reinterpret_cast<decltype(&uidna_close)>(::dlsym(library, DC_ICU_NAME(uidna_close)));
    static Idna idna;
    idna.name_to_ascii = reinterpret_cast<decltype(&uidna_nameToASCII_UTF8)>(
        ::dlsym(library, DC_ICU_NAME(uidna_nameToASCII_UTF8)));
    if (open == nullptr || close == nullptr || idna.name_to_ascii == nullptr) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    idna.mapper = open(kIdnaOptions, &status);
    if (U_FAILURE(status)) {
      close(idna.mapper);
      return nullptr;
    }
    return &idna;
  }();
  return loaded;
}

// UTS #46 ToASCII with the URL Standard's settings; nullopt when it records an error.
std::optional<std::string> unicode_to_ascii(std::string_view domain) {
  const Idna* icu = idna();
  if (icu == nullptr || domain.size() > INT32_MAX / 4) return std::nullopt;
  std::string output(domain.size() * 2 + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    int32_t length =
        icu->name_to_ascii(icu->mapper, domain.data(), static_cast<int32_t>(domain.size()),
                           output.data(), static_cast<int32_t>(output.size()), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0) {
      output.assign(static_cast<size_t>(length), '\0');
      continue;
    }
    if (U_FAILURE(status) || (info.errors & ~kIgnoredIdnaErrors) != 0) return std::nullopt;
    output.resize(static_cast<size_t>(length));
    // ICU's Punycode encoder stops at 1000 code points a label and leaves such a label as it
    // was; that is taken as a failure rather than handed on as a non-ASCII host.
    if (!std::all_of(output.begin(), output.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      return std::nullopt;
    }
    return output;
  }
  return std::nullopt;
}

// https://url.spec.whatwg.org/#concept-domain-to-ascii, with beStrict false. An ASCII domain is
// only lower-cased, xn-- labels included: browsers keep such labels as the page wrote them, even
// when they are not valid Punycode, and it keeps the IDNA library off the path of nearly all pages.
Parsed<std::string> domain_to_ascii(std::string_view domain) {
  std::string result;
  if (std::all_of(domain.begin(), domain.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    result.reserve(domain.size());
    for (char c : domain) result += to_lower(c);
  } else {
    std::optional<std::string> mapped = unicode_to_ascii(domain);
    if (!mapped) return Error{"domain to ASCII failed"};
    result = std::move(*mapped);
  }
  if (result.empty()) return Error{"domain to ASCII failed"};
  for (char c : result) {
    if (has_class(c, kForbiddenDomain)) return Error{"domain invalid code point"};
  }
  return result;
}

// https://url.spec.whatwg.org/#ipv4-number-parser; the flag says the part was not decimal.
// Values saturate above 2^32, which is out of range for every part anyway.
std::optional<std::pair<uint64_t, bool>> parse_ipv4_number(std::string_view input) {
  if (input.empty()) return std::nullopt;
  bool non_decimal = false;
  int radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    non_decimal = true;
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    non_decimal = true;
    input.remove_prefix(1);
    radix = 8;
  }
  if (input.empty()) return std::pair<uint64_t, bool>{0, true};
  constexpr uint64_t kSaturated = uint64_t{1} << 40;
  uint64_t value = 0;
  for (char c : input) {
    int digit;
    if (radix == 16 && has_class(c, kHexDigit)) {
      digit = hex_value(c);
    } else if (has_class(c, kDigit) && c - '0' < radix) {
      digit = c - '0';
    } else {
      return std::nullopt;
    }
    value =
        std::min(value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit), kSaturated);
  }
  return std::pair<uint64_t, bool>{value, non_decimal};
}

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input) {
  if (input.empty()) return false;
  if (input.back() == '.') input.remove_suffix(1);
  size_t dot = input.rfind('.');
  std::string_view last = dot == std::string_view::npos ? input : input.substr(dot + 1);
  if (!last.empty() &&
      std::all_of(last.begin(), last.end(), [](char c) { return has_class(c, kDigit); })) {
    return true;
  }
  return parse_ipv4_number(last).has_value();
}

// https://url.spec.whatwg.org/#concept-ipv4-parser
Parsed<Ipv4Address> parse_ipv4(std::string_view input) {
  if (!input.empty() && input.back() == '.') input.remove_suffix(1);
  if (std::count(input.begin(), input.end(), '.') > 3) return Error{"IPv4 too many parts"};
  std::array<uint64_t, 4> numbers{};
  size_t count = 0;
  size_t start = 0;
  while (true) {
    size_t dot = input.find('.', start);
    std::string_view part = input.substr(start, dot == std::string_view::npos ? dot : dot - start);
    auto number = parse_ipv4_number(part);
    if (!number) return Error{"IPv4 non-numeric part"};
    numbers[count++] = number->first;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    if (numbers[i] > 255) return Error{"IPv4 out of range part"};
  }
  uint64_t last = numbers[count - 1];
  if (last >= (uint64_t{1} << (8 * (5 - count)))) return Error{"IPv4 out of range part"};
  uint64_t ipv4 = last;
  for (size_t i = 0; i + 1 < count; ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return static_cast<Ipv4Address>(ipv4);
}

// https://url.spec.whatwg.org/#concept-ipv6-parser
Parsed<Ipv6Address> parse_ipv6(std::string_view input) {
  Ipv6Address address{};
  int piece_index = 0;
  int compress = -1;
  size_t pointer = 0;
  auto at = [&](size_t i) -> char { return i < input.size() ? input[i] : '\0'; };
  auto at_end = [&] { return pointer >= input.size(); };
  if (at(pointer) == ':') {
    if (at(pointer + 1) != ':') return Error{"IPv6 invalid compression"};
    pointer += 2;
    compress = ++piece_index;
  }
  while (!at_end()) {
    if (piece_index == 8) return Error{"IPv6 too many pieces"};
    if (at(pointer) == ':') {
      if (compress != -1) return Error{"IPv6 multiple compression"};
      ++pointer;
      compress = ++piece_index;
      continue;
    }
    unsigned value = 0;
    int length = 0;
    while (length < 4 && !at_end() && has_class(at(pointer), kHexDigit)) {
      value = value * 16 + static_cast<unsigned>(hex_value(at(pointer)));
      ++pointer;
      ++length;
    }
    if (!at_end() && at(pointer) == '.') {
      if (length == 0) return Error{"IPv4 in IPv6 invalid code point"};
      pointer -= static_cast<size_t>(length);
      if (piece_index > 6) return Error{"IPv4 in IPv6 too many pieces"};
      int numbers_seen = 0;
      while (!at_end()) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (at(pointer) == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return Error{"IPv4 in IPv6 invalid code point"};
          }
        }
        if (at_end() || !has_class(at(pointer), kDigit))
          return Error{"IPv4 in IPv6 invalid code point"};
        while (!at_end() && has_class(at(pointer), kDigit)) {
          int number = at(pointer) - '0';
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            return Error{"IPv4 in IPv6 invalid code point"};
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return Error{"IPv4 in IPv6 out of range part"};
          ++pointer;
        }
        address[piece_index] = static_cast<uint16_t>(address[piece_index] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return Error{"IPv4 in IPv6 too few parts"};
      break;
    }
    if (!at_end() && at(pointer) == ':') {
      ++pointer;
      if (at_end()) return Error{"IPv6 invalid code point"};
    } else if (!at_end()) {
      return Error{"IPv6 invalid code point"};
    }
    address[piece_index] = static_cast<uint16_t>(value);
    ++piece_index;
  }
  if (compress != -1) {
    int swaps = piece_index - compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    return Error{"IPv6 too few pieces"};
  }
  return address;
}

// https://url.spec.whatwg.org/#concept-ipv4-serializer
std::string serialize_ipv4(Ipv4Address address) {
  std::string output;
  for (int shift = 24; shift >= 0; shift -= 8) {
    output += std::to_string((address >> shift) & 0xFF);
    if (shift != 0) output += '.';
  }
  return output;
}

// https://url.spec.whatwg.org/#concept-ipv6-serializer, with the brackets of the host
// serialiser around it.
std::string serialize_ipv6(const Ipv6Address& address) {
  // The first longest run of at least two zero pieces is compressed.
  int compress = -1;
  int best_length = 1;
  for (int i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    int end = i;
    while (end < 8 && address[end] == 0) ++end;
    if (end - i > best_length) {
      best_length = end - i;
      compress = i;
    }
    i = end;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string output = "[";
  bool ignore0 = false;
  for (int i = 0; i < 8; ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (i == compress) {
      output += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    bool leading = true;
    for (int shift = 12; shift >= 0; shift -= 4) {
      int digit = (address[i] >> shift) & 0xF;
      if (leading && digit == 0 && shift != 0) continue;
      leading = false;
      output += kHex[digit];
    }
    if (i != 7) output += ':';
  }
  output += ']';
  return output;
}

// https://url.spec.whatwg.org/#concept-opaque-host-parser
Parsed<std::string> parse_opaque_host(std::string_view input) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string output;
  output.reserve(input.size());
  for (char c : input) {
    if (has_class(c, kForbiddenHost)) return Error{"host invalid code point"};
    if (has_class(c, kC0ControlEncode)) {
      auto byte = static_cast<unsigned char>(c);
      output += '%';
      output += kHex[byte >> 4];
      output += kHex[byte & 0xF];
    } else {
      output += c;
    }
  }
  return output;
}

// https://url.spec.whatwg.org/#concept-host-parser (named apart from the public parse_host, the
// whole URL's parser); the result is the serialised host.
Parsed<std::string> parse_host_text(std::string_view input, bool is_opaque) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return Error{"IPv6 unclosed"};
    Parsed<Ipv6Address> ipv6 = parse_ipv6(input.substr(1, input.size() - 2));
    if (auto* error = std::get_if<Error>(&ipv6)) return *error;
    return serialize_ipv6(std::get<Ipv6Address>(ipv6));
  }
  if (is_opaque) return parse_opaque_host(input);
  // Percent-decoding may leave bytes that are not UTF-8; ICU maps them to U+FFFD, which
  // ToASCII rejects, as decoding them with replacement would.
  Parsed<std::string> ascii_domain = domain_to_ascii(percent_decode(input));
  if (std::holds_alternative<Error>(ascii_domain)) return ascii_domain;
  const std::string& domain = std::get<std::string>(ascii_domain);
  if (ends_in_a_number(domain)) {
    Parsed<Ipv4Address> ipv4 = parse_ipv4(domain);
    if (auto* error = std::get_if<Error>(&ipv4)) return *error;
    return serialize_ipv4(std::get<Ipv4Address>(ipv4));
  }
  return ascii_domain;
}

HostResult failure(std::string_view error) {
  return HostResult{HostResult::Status::kFailure, "", std::string(error)};
}

// A parsed host becomes the result; the empty host (of "foo://" or "file:///x") has nothing a
// site name could match, so it counts as no host, like the null host.
HostResult host_result(Parsed<std::string> host) {
  if (auto* error = std::get_if<Error>(&host)) return failure(error->name);
  std::string& text = std::get<std::string>(host);
  if (text.empty()) return HostResult{HostResult::Status::kNoHost, "", ""};
  return HostResult{HostResult::Status::kHost, std::move(text), ""};
}

constexpr HostResult no_host() { return HostResult{HostResult::Status::kNoHost, "", ""}; }

// https://url.spec.whatwg.org/#port-state, from just after the ":" that follows the host.
// Returns the error, or nothing when the port is valid.
std::optional<Error> check_port(std::string_view rest, bool special) {
  uint32_t port = 0;
  for (char c : rest) {
    if (has_class(c, kDigit)) {
      port = std::min<uint32_t>(port * 10 + static_cast<uint32_t>(c - '0'), 100000);
      continue;
    }
    if (c == '/' || c == '?' || c == '#' || (special && c == '\\')) break;
    return Error{"port invalid"};
  }
  if (port > 65535) return Error{"port out of range"};
  return std::nullopt;
}

// https://url.spec.whatwg.org/#authority-state and #host-state, from the first byte after the
// slashes. Userinfo is skipped; only its validity matters.
HostResult parse_authority(std::string_view rest, bool special) {
  auto ends_authority = [special](char c) {
    return c == '/' || c == '?' || c == '#' || (special && c == '\\');
  };
  size_t end = 0;
  size_t host_start = 0;
  bool at_sign_seen = false;
  for (; end < rest.size() && !ends_authority(rest[end]); ++end) {
    if (rest[end] == '@') {
      at_sign_seen = true;
      host_start = end + 1;
    }
  }
  if (at_sign_seen && host_start == end) return failure("host missing");
  std::string_view authority = rest.substr(host_start, end - host_start);
  bool inside_brackets = false;
  size_t host_end = 0;
  for (; host_end < authority.size(); ++host_end) {
    char c = authority[host_end];
    if (c == ':' && !inside_brackets) break;
    if (c == '[') inside_brackets = true;
    if (c == ']') inside_brackets = false;
  }
  std::string_view host = authority.substr(0, host_end);
  bool has_port = host_end < authority.size();
  if (host.empty() && (special || has_port)) return failure("host missing");
  HostResult result = host_result(parse_host_text(host, !special));
  if (result.status == HostResult::Status::kFailure || !has_port) return result;
  // The port state reads on past the authority up to its own terminator.
  if (auto error = check_port(rest.substr(host_start + host_end + 1), special)) {
    return failure(error->name);
  }
  return result;
}

// https://url.spec.whatwg.org/#file-host-state, from the first byte after "file://" (or its
// backslash forms).
HostResult parse_file_host(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size() && rest[end] != '/' && rest[end] != '\\' && rest[end] != '?' &&
         rest[end] != '#') {
    ++end;
  }
  std::string_view buffer = rest.substr(0, end);
  if (is_windows_drive_letter(buffer) || buffer.empty()) return no_host();
  HostResult result = host_result(parse_host_text(buffer, false));
  if (result.status == HostResult::Status::kHost && result.host == "localhost") return no_host();
  return result;
}

// https://url.spec.whatwg.org/#concept-basic-url-parser: the preprocessing steps.
std::string preprocess(std::string_view input) {
  auto is_c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!input.empty() && is_c0_or_space(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_c0_or_space(input.back())) input.remove_suffix(1);
  std::string output;
  output.reserve(input.size());
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') output += c;
  }
  return output;
}

}  // namespace

HostResult parse_host(std::string_view url) {
  if (!is_valid_utf8(url)) return failure("invalid UTF-8");
  const std::string input = preprocess(url);
  std::string_view rest = input;

  // Scheme start and scheme states.
  if (rest.empty() || !has_class(rest[0], kAlpha)) return failure("missing scheme");
  size_t colon = 1;
  while (colon < rest.size() && has_class(rest[colon], kSchemeChar)) ++colon;
  if (colon == rest.size() || rest[colon] != ':') return failure("missing scheme");
  std::string scheme;
  for (char c : rest.substr(0, colon)) scheme += to_lower(c);
  rest.remove_prefix(colon + 1);
  auto is_slash = [](char c) { return c == '/' || c == '\\'; };

  if (scheme == "file") {
    // File and file slash states: without two slashes the host stays empty.
    if (rest.size() < 2 || !is_slash(rest[0]) || !is_slash(rest[1])) return no_host();
    return parse_file_host(rest.substr(2));
  }
  if (is_special_scheme(scheme)) {
    // Special authority slashes and ignore slashes states: any run of slashes, even none.
    while (!rest.empty() && is_slash(rest.front())) rest.remove_prefix(1);
    return parse_authority(rest, true);
  }
  // Path or authority state; otherwise the opaque path and path states, which never fail.
  if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
    return parse_authority(rest.substr(2), false);
  }
  return no_host();
}

}  // namespace dc::url
