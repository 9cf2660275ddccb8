/*
 * Turns the bytes a userscript writes into the command and single argument the browser would run,
 * or into an error saying why it would not. Bytes are decoded to code points first, because the
 * blank, quote and brace rules work on characters, and results are encoded back to UTF-8. A line
 * is stripped, checked for ";;", matched to a table of known commands, split into arguments,
 * sorted into options and positionals, and last has its variables replaced. That order matters: a
 * step sees what the earlier ones left, so text from an expansion is not split again. The
 * JavaScript string reader at the end is separate and shares just the UTF-8 helpers.
 */
#include "browser_line.h"

#include <array>
#include <cstdint>

namespace dc::fuzz {
namespace {

using Text = std::u32string;

// Decodes strict UTF-8 (what Python's decoder accepts); nullopt on any invalid sequence.
std::optional<Text> decode(std::string_view bytes) {
  Text out;
  size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    int length;
    char32_t code;
    char32_t min;
    if (c < 0x80) {
      out += static_cast<char32_t>(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // `min` is the smallest code point that needs this many bytes; the check after the loop uses
      // it to refuse overlong forms. C0 80 gives code 0, below 0x80, so it is invalid rather than
      // a NUL.
      length = 2, code = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07, min = 0x10000;
    } else {
      // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
      return std::nullopt;
    }
    // Must come before the loop below, which reads bytes[i + k] without a check of its own.
    if (bytes.size() - i < static_cast<size_t>(length)) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
      code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    out += code;
    i += length;
  }
  return out;
}

// The inverse of decode: U+00E9 becomes C3 A9. It does not check its input, so surrogates and
// values above 0x10FFFF must be kept out beforehand, as decode and parse_js_string_body do.
std::string encode(const Text& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Converts char by char without decoding, so it is right for ASCII alone; the command names it is
// used on are ASCII.
Text widen(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

// Python's str.isspace().
bool is_py_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool is_py_space(const Text& text) {
  // As in Python, an empty string is not white space. shell_split depends on this: an empty quoted
  // argument must stay an argument and not be merged into the next one.
  if (text.empty()) return false;
  for (char32_t c : text)
    if (!is_py_space(c)) return false;
  return true;
}

Text py_lstrip(Text text) {
  size_t start = 0;
  while (start < text.size() && is_py_space(text[start])) ++start;
  // For text that is all white space `start` equals the size, which substr accepts, giving an
  // empty result.
  return text.substr(start);
}

Text py_rstrip(Text text) {
  size_t end = text.size();
  while (end > 0 && is_py_space(text[end - 1])) --end;
  return text.substr(0, end);
}

Text py_strip(Text text) { return py_lstrip(py_rstrip(std::move(text))); }

bool starts_with(const Text& text, std::u32string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// re.split('[\n\t ]', text, maxsplit), with maxsplit 0 meaning no limit.
std::vector<Text> re_split_blanks(const Text& text, size_t maxsplit) {
  // n splits give n + 1 parts, and neighbouring blanks give empty parts: "a  b" becomes "a", "",
  // "b". Once the limit is reached, blanks are ordinary characters, so "a b c" with a limit of 1
  // becomes "a", "b c".
  std::vector<Text> parts;
  Text current;
  size_t splits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if ((c == '\n' || c == '\t' || c == ' ') && (maxsplit == 0 || splits < maxsplit)) {
      parts.push_back(current);
      current.clear();
      ++splits;
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// split.simple_split(text, keep=False, maxsplit).
std::vector<Text> simple_split(const Text& text, std::optional<size_t> maxsplit) {
  // An actual limit of 0 means no split at all, while re_split_blanks takes 0 as unlimited, so it
  // has to be handled before that call. An empty optional does not compare equal to 0 and goes on
  // to the unlimited split.
  if (maxsplit == 0u) {
    size_t start = text.find_first_not_of(U"\n\t ");
    // Blank text still gives one argument, an empty one, not an empty list.
    if (start == Text::npos) return {Text()};
    return {text.substr(start, text.find_last_not_of(U"\n\t ") - start + 1)};
  }
  std::vector<Text> parts = re_split_blanks(text, maxsplit.value_or(0));
  // The last part holds the unsplit rest, so its trailing white space is dropped here in Python's
  // wider sense; blanks inside it are kept.
  parts.back() = py_rstrip(parts.back());
  std::vector<Text> out;
  for (Text& part : parts)
    if (!part.empty()) out.push_back(std::move(part));
  return out;
}

// split.ShellLexer with keep=False, then split.split's joining of whitespace tokens.
std::vector<Text> shell_split(const Text& text) {
  // A newline does not separate words here, unlike in re_split_blanks.
  const std::u32string_view whitespace = U" \t\r";
  auto is_ws = [&](char32_t c) { return whitespace.find(c) != std::u32string_view::npos; };
  auto is_quote = [](char32_t c) { return c == '\'' || c == '"'; };
  std::vector<Text> tokens;
  // The state is the character that explains it: ' ' between words, 'a' inside a word, a quote
  // character inside that kind of quotes, and '\\' right after a backslash. `escaped_state` is the
  // state to return to after the escaped character.
  char32_t state = ' ';
  char32_t escaped_state = ' ';
  bool quoted = false;
  Text token;
  auto reset = [&] {
    quoted = false;
    escaped_state = ' ';
    token.clear();
    state = ' ';
  };
  for (char32_t next : text) {
    if (state == ' ') {
      if (is_ws(next)) {
        if (!token.empty() || quoted) {
          tokens.push_back(token);
          reset();
        }
      } else if (next == '\\') {
        escaped_state = 'a';
        state = next;
      } else if (is_quote(next)) {
        state = next;
      } else {
        token = Text(1, next);
        state = 'a';
      }
    } else if (is_quote(state)) {
      // Remembers that quotes were seen, so that "" yields an empty argument although the token
      // has no characters.
      quoted = true;
      if (next == state) {
        // A closing quote does not end the word: a"b c"d is the one token ab cd.
        state = 'a';
      } else if (next == '\\' && state == '"') {
        // Reached for double quotes; within single quotes a backslash is an ordinary character.
        escaped_state = state;
        state = next;
      } else {
        token += next;
      }
    } else if (state == '\\') {
      // Within double quotes a backslash disappears only before another backslash or a double
      // quote: "\n" keeps both characters, "\"" gives just the quote. Outside quotes it is dropped
      // before any character.
      if (is_quote(escaped_state) && next != state && next != escaped_state) token += state;
      token += next;
      state = escaped_state;
    } else {  // 'a'
      if (is_ws(next)) {
        state = ' ';
        tokens.push_back(token);
        reset();
      } else if (is_quote(next)) {
        state = next;
      } else if (next == '\\') {
        escaped_state = 'a';
        state = next;
      } else {
        token += next;
      }
    }
  }
  // A backslash at the very end has nothing to escape and is kept. An unclosed quote is no error
  // either: what was gathered becomes the last token.
  if (state == '\\') token += state;
  if (!token.empty() || quoted) tokens.push_back(token);

  std::vector<Text> out;
  Text spaces;
  // Tokens of pure white space, which come from quoting or escaping, are put in front of the next
  // token: `" " a` gives the one argument " a". If no token follows, they form an argument
  // themselves.
  for (Text& t : tokens) {
    if (is_py_space(t)) {
      spaces += t;
    } else {
      out.push_back(spaces + t);
      spaces.clear();
    }
  }
  if (!spaces.empty()) out.push_back(spaces);
  return out;
}

// What the reader needs to know of a command. With `no_cmd_split` a ";;" belongs to the argument.
// `options_with_arg` must be a subset of `options`, since read_browser_line looks for known
// options in `options` alone.
struct CommandShape {
  std::string_view name;
  bool no_cmd_split;
  bool maxsplit_zero;                        // maxsplit=0: the rest is one argument
  std::vector<std::u32string_view> options;  // argparse option strings
  std::vector<std::u32string_view> options_with_arg;
};

const std::vector<CommandShape>& known_commands() {
  // Built once and not changed afterwards, so the pointers find_command returns into it stay
  // valid.
  static const std::vector<CommandShape> commands = {
      {"jseval",
       true,
       true,
       {U"-h", U"--help", U"--file", U"-f", U"--url", U"-u", U"--quiet", U"-q", U"--world", U"-w"},
       {U"-w", U"--world"}},
      {"message-error", false, false, {U"-h", U"--help"}, {}},
      {"message-info", false, false, {U"-h", U"--help"}, {}},
      {"message-warning", false, false, {U"-h", U"--help"}, {}},
  };
  return commands;
}

const CommandShape* find_command(const Text& name) {
  for (const CommandShape& shape : known_commands())
    if (widen(shape.name) == name) return &shape;
  return nullptr;
}

// CommandParser._split_args.
std::vector<Text> split_args(const CommandShape& shape, const Text& argstr) {
  if (argstr.empty()) return {};
  if (!shape.maxsplit_zero) return shell_split(argstr);
  // A trial split that serves to count the leading options; the real split follows once the first
  // other word is found.
  std::vector<Text> split = simple_split(argstr, std::nullopt);
  size_t flag_arg_count = 0;
  for (size_t i = 0; i < split.size(); ++i) {
    Text arg = py_strip(split[i]);
    if (starts_with(arg, U"-")) {
      for (auto with_arg : shape.options_with_arg)
        if (arg == with_arg) ++flag_arg_count;
    } else {
      // Splits just often enough to detach the options and their values, so the rest keeps its
      // inner blanks. For "-q -w main a  b" the loop stops at "main" with i = 2 and one option
      // taking a value; three splits give "-q", "-w", "main", "a  b". With no options the limit is
      // 0 and the whole text is one argument.
      return simple_split(argstr, i + flag_arg_count);
    }
  }
  return split;
}

bool is_negative_number(const Text& s) {
  // '^-\d+$|^-\d*\.\d+$'
  if (s.size() < 2 || s[0] != '-') return false;
  size_t i = 1;
  auto digit = [](char32_t c) { return c >= '0' && c <= '9'; };
  while (i < s.size() && digit(s[i])) ++i;
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  // At least one digit must follow the point: "-.5" is a number, "-5." is not.
  size_t fraction = ++i;
  while (i < s.size() && digit(s[i])) ++i;
  return i == s.size() && i > fraction;
}

// argparse.ArgumentParser._parse_optional: whether `arg` is taken as an option.
bool is_option(const CommandShape& shape, const Text& arg) {
  if (arg.empty() || arg[0] != '-') return false;
  for (auto option : shape.options)
    if (arg == option) return true;
  // A lone "-" is a positional argument.
  if (arg.size() == 1) return false;
  size_t equals = arg.find('=');
  Text before_equals = arg.substr(0, equals);
  if (equals != Text::npos)
    for (auto option : shape.options)
      if (before_equals == option) return true;
  // _get_option_tuples (abbreviations and joined short options).
  if (arg[1] == '-') {
    // A long option may be shortened: "--qui" is a prefix of "--quiet". Such an argument counts as
    // an option here, and read_browser_line then reports it as a failure because it is not spelled
    // in full.
    for (auto option : shape.options)
      if (starts_with(Text(option), before_equals)) return true;
  } else {
    // "-qx" counts as an option because it begins with "-q", even if a space follows later; the
    // tests for negative numbers and spaces come after this one.
    Text short_prefix = arg.substr(0, 2);
    for (auto option : shape.options)
      if (Text(option) == short_prefix || starts_with(Text(option), arg)) return true;
  }
  if (is_negative_number(arg)) return false;
  // An unknown argument with a leading "-" is positional if it contains a space, so "-x + 1"
  // passes while "-x" is an option.
  if (arg.find(' ') != Text::npos) return false;
  return true;
}

constexpr std::array<std::u32string_view, 14> kVariables = {
    U"url",          U"url:pretty",   U"url:domain", U"url:auth", U"url:scheme",
    U"url:username", U"url:password", U"url:host",   U"url:port", U"url:path",
    U"url:query",    U"title",        U"clipboard",  U"primary",
};

// runners.replace_variables on one argument: one left-to-right pass of the regex
// "{(url|url:pretty|...|primary|{url}|...|{primary})}".
Text replace_variables(const Text& arg) {
  Text out;
  size_t i = 0;
  while (i < arg.size()) {
    bool replaced = false;
    if (arg[i] == '{') {
      // The plain form is tried first, then the doubled one: {url} becomes the marker, {{url}}
      // becomes the literal {url}. The closing brace must follow the name directly, so "url" does
      // not match the start of {url:pretty}.
      for (int braced = 0; braced < 2 && !replaced; ++braced) {
        for (auto name : kVariables) {
          Text alternative = braced ? U"{" + Text(name) + U"}" : Text(name);
          size_t end = i + 1 + alternative.size();
          if (end < arg.size() && arg.compare(i + 1, alternative.size(), alternative) == 0 &&
              arg[end] == '}') {
            if (braced) {
              out += alternative;
            } else {
              auto marker = decode(expanded_variable(encode(Text(name))));
              out += *marker;
            }
            // Continues behind the closing brace, so inserted text is not scanned again. A brace
            // that starts no known variable is copied unchanged.
            i = end + 1;
            replaced = true;
            break;
          }
        }
      }
    }
    if (!replaced) out += arg[i++];
  }
  return out;
}

BrowserReading failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

FifoLines split_fifo_lines(std::string_view bytes) {
  FifoLines result;
  std::optional<Text> text = decode(bytes);
  if (!text) {
    result.error = "not valid UTF-8";
    // One invalid sequence anywhere leaves `lines` empty, including for valid lines before it.
    return result;
  }
  Text line;
  for (size_t i = 0; i < text->size(); ++i) {
    char32_t c = (*text)[i];
    if (c == '\r' || c == '\n') {
      result.lines.push_back(encode(line));
      line.clear();
      // Skips the LF of a CRLF, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Text after the last line end counts as a line; nothing is added when the input ends with a
  // line end.
  if (!line.empty()) result.lines.push_back(encode(line));
  return result;
}

std::string python_rstrip(std::string_view text) {
  std::optional<Text> decoded = decode(text);
  // Text that does not decode is returned unchanged.
  if (!decoded) return std::string(text);
  return encode(py_rstrip(*decoded));
}

std::string python_lstrip(std::string_view text) {
  std::optional<Text> decoded = decode(text);
  if (!decoded) return std::string(text);
  return encode(py_lstrip(*decoded));
}

std::string expanded_variable(std::string_view name) {
  return "<expanded " + std::string(name) + ">";
}

BrowserReading read_browser_line(std::string_view line) {
  std::optional<Text> decoded = decode(line);
  if (!decoded) return failure("not valid UTF-8");
  Text text = *decoded;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();

  // CommandParser._parse_all_gen
  text = py_strip(text);
  size_t colons = 0;
  while (colons < text.size() && text[colons] == ':') ++colons;
  // Leading colons are optional, and blanks may surround them: " :: jseval x" reads as "jseval x".
  text = py_strip(text.substr(colons));
  if (text.empty()) return failure("no command given");

  auto parse = [](const Text& sub) -> std::optional<std::pair<const CommandShape*, Text>> {
    // The name ends at the first space, not at a tab, so "jseval<TAB>x" is an unknown command.
    // Further spaces stay at the front of `argstr`.
    size_t blank = sub.find(' ');
    Text name = sub.substr(0, blank);
    Text argstr = blank == Text::npos ? Text() : sub.substr(blank + 1);
    const CommandShape* shape = find_command(name);
    if (shape == nullptr) return std::nullopt;
    return std::make_pair(shape, argstr);
  };

  std::vector<Text> sub_texts = {text};
  // The first command decides for the whole line: jseval keeps ";;" in its code, while
  // "message-info a;;b" is cut into two pieces.
  if (text.find(U";;") != Text::npos) {
    Text first = text.substr(0, text.find(U";;"));
    auto first_parsed = parse(first);
    if (!first_parsed) return failure("unknown command before ;;");
    if (!first_parsed->first->no_cmd_split) {
      sub_texts.clear();
      size_t start = 0;
      while (true) {
        size_t at = text.find(U";;", start);
        sub_texts.push_back(py_strip(text.substr(start, at - start)));
        if (at == Text::npos) break;
        start = at + 2;
      }
    }
  }
  if (sub_texts.size() != 1) {
    // More than one piece is an error even if each would run, as a line is meant to hold one
    // command. A trailing ";;" counts too, since it leaves an empty second piece.
    return failure("split at ;; into " + std::to_string(sub_texts.size()) + " commands");
  }

  auto parsed = parse(sub_texts[0]);
  if (!parsed) return failure("no such command: " + encode(sub_texts[0].substr(0, 40)));
  const CommandShape& shape = *parsed->first;
  std::vector<Text> args = split_args(shape, parsed->second);

  // argparse: options, "--", and exactly one positional argument.
  BrowserCommand command;
  command.name = std::string(shape.name);
  std::vector<Text> positionals;
  bool after_double_dash = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const Text& arg = args[i];
    if (!after_double_dash && arg == U"--") {
      // The first "--" is dropped and what follows is positional, even with a leading "-".
      after_double_dash = true;
    } else if (!after_double_dash && is_option(shape, arg)) {
      bool known = false;
      for (auto option : shape.options) known = known || arg == option;
      if (!known)
        return failure("argument read as an unknown or abbreviated option: " + encode(arg));
      if (arg == U"-h" || arg == U"--help") return failure("argument read as --help");
      command.options.push_back(encode(arg));
      for (auto with_arg : shape.options_with_arg)
        if (arg == with_arg) {
          // Takes the next argument as the value. The size test must come first, as `i` may now be
          // past the end.
          if (++i == args.size() || is_option(shape, args[i]))
            return failure("option without its value: " + encode(arg));
          command.options.push_back(encode(args[i]));
        }
    } else {
      positionals.push_back(arg);
    }
  }
  if (positionals.size() != 1) {
    return failure("expected one argument, got " + std::to_string(positionals.size()));
  }
  // Just the positional argument is expanded; option values are stored as written.
  command.argument = encode(replace_variables(positionals[0]));
  return {std::move(command), {}};
}

std::optional<std::string> parse_js_string_body(std::string_view body, char quote) {
  std::optional<Text> text = decode(body);
  if (!text) return std::nullopt;
  std::u16string units;
  auto push_code_point = [&](char32_t c) {
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  };
  auto hex = [](char32_t c) -> int {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
  };
  const Text& s = *text;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c == static_cast<char32_t>(quote) || c == '\n' || c == '\r') return std::nullopt;
    if (c != '\\') {
      push_code_point(c);
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    char32_t e = s[i];
    switch (e) {
      case 'b':
        units += u'\b';
        break;
      case 'f':
        units += u'\f';
        break;
      case 'n':
        units += u'\n';
        break;
      case 'r':
        units += u'\r';
        break;
      case 't':
        units += u'\t';
        break;
      case 'v':
        units += u'\v';
        break;
      case '\r':
        // A backslash before a line end continues the line and adds nothing; CRLF is one line end,
        // so its LF is skipped too.
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        break;
      case '\n':
      case 0x2028:
      case 0x2029:
        break;
      case 'x': {
        if (i + 2 >= s.size() || hex(s[i + 1]) < 0 || hex(s[i + 2]) < 0) return std::nullopt;
        units += static_cast<char16_t>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
        i += 2;
        break;
      }
      case 'u': {
        if (i + 1 < s.size() && s[i + 1] == '{') {
          size_t j = i + 2;
          char32_t value = 0;
          while (j < s.size() && hex(s[j]) >= 0) {
            value = value * 16 + static_cast<char32_t>(hex(s[j]));
            // Checked after each digit, so a long run of digits cannot overflow `value`; leading
            // zeros remain allowed.
            if (value > 0x10FFFF) return std::nullopt;
            ++j;
          }
          // Refuses empty braces, a missing closing brace and a character that is not a hex digit.
          if (j == i + 2 || j == s.size() || s[j] != '}') return std::nullopt;
          push_code_point(value);
          i = j;
        } else {
          if (i + 4 >= s.size()) return std::nullopt;
          int value = 0;
          for (size_t k = 1; k <= 4; ++k) {
            int h = hex(s[i + k]);
            if (h < 0) return std::nullopt;
            value = value * 16 + h;
          }
          units += static_cast<char16_t>(value);
          i += 4;
        }
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // Legacy octal escapes (sloppy mode, which jseval's code runs in).
          int value = static_cast<int>(e - '0');
          // Three digits are allowed only after 0 to 3, which keeps the value at 255 or below:
          // "\101" is "A", while "\400" is "\40", a space, followed by "0".
          size_t max_digits = e <= '3' ? 3 : 2;
          size_t digits = 1;
          while (digits < max_digits && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7') {
            value = value * 8 + static_cast<int>(s[++i] - '0');
            ++digits;
          }
          units += static_cast<char16_t>(value);
        } else {
          // Other characters stand for themselves, among them both quotes, the backslash, and the
          // digits 8 and 9.
          push_code_point(e);
        }
    }
  }
  Text out;
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      out += 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Half a pair has no UTF-8 form, so encode could not represent it.
      return std::nullopt;
    } else {
      out += u;
    }
  }
  return encode(out);
}

}  // namespace dc::fuzz
