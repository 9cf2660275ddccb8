/*
 * Reads a rule file as a stream of markup tokens and turns its empty-element tags into commands,
 * up to the first error. read_rule_file puts a size limit between the file and the XML reader,
 * then passes each such tag through attribute_map and try_make_command and appends the command.
 * Errors travel as values that hold a kind and a position, and rule_file_stop later words them for
 * the user.
 */
#include "rules/rule_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "html/ascii.h"
#include "support/os_error.h"
#include "support/utf8.h"
#include "xml/input.h"
#include "xml/printable.h"

namespace dc {
namespace {

using xml::quoted;

CommandResult failure(std::string error, std::string attribute = {}) {
  return CommandResult{std::nullopt, std::move(error), std::move(attribute)};
}

// "<click> needs the attribute "element"", with a hint when it is there in other capitals.
CommandResult missing(std::string_view name, std::string_view attribute,
                      const AttributeMap& attributes) {
  std::string error =
      "<" + std::string(name) + "> needs the attribute \"" + std::string(attribute) + "\"";
  // Callers get here only after an exact lookup has failed, so a match differs in case alone:
  // Element="x" on a click is named in the hint. The first match in map order is enough.
  for (const auto& [written, value] : attributes) {
    if (html::ascii_iequal(written, attribute)) {
      error += " (found " + quoted(written) + "; names are case-sensitive)";
      break;
    }
  }
  return failure(std::move(error));
}

// Hands on the bytes of `input` up to `limit`; a read past it fails with EFBIG.
class BoundedInput : public xml::Input {
 public:
  // left_ counts the bytes that may still be handed on. The wrapped input is held by reference and
  // must outlive this object.
  BoundedInput(xml::Input& input, size_t limit) : input_(input), left_(limit) {}

  xml::Chunk read(char* buffer, size_t capacity) override {
    if (left_ == 0) {
      // One byte more tells a file of exactly the limit from a larger one.
      char probe;
      xml::Chunk chunk = input_.read(&probe, 1);
      if (chunk.error != 0 || chunk.size == 0) return chunk;
      // Lets read_rule_file tell a file over the limit from a read that failed for another reason,
      // since the reader sees both as a failed read.
      exceeded_ = true;
      return {0, EFBIG};
    }
    // Asking for no more than left_ keeps the subtraction below from wrapping around.
    xml::Chunk chunk = input_.read(buffer, std::min(capacity, left_));
    left_ -= chunk.size;
    return chunk;
  }

  bool exceeded() const { return exceeded_; }

 private:
  xml::Input& input_;
  size_t left_;
  bool exceeded_ = false;
};

std::string too_large_message() {
  // The shift turns bytes into MiB: 8388608 >> 20 is 8. The text has no subject, so each caller
  // puts its own in front.
  return "holds more than " + std::to_string(kMaxRuleFileBytes >> 20) +
         " MiB, the most a rule file may hold";
}

RuleFileError error_at(RuleFileError::Kind kind, xml::Position position, std::string message) {
  return RuleFileError{kind, position, std::move(message), 0};
}

// Checks a command element's name and attribute texts and builds its map.
std::optional<RuleFileError> attribute_map(const xml::Token& token, AttributeMap& map) {
  // The name is tested before the attributes, and those in the order written, so the first invalid
  // text is the one reported. On an error the map may be partly filled and is not to be used.
  if (!is_valid_utf8(token.name)) {
    return error_at(RuleFileError::Kind::kElementName, token.position,
                    "element name " + quoted(token.name) + " is not valid UTF-8");
  }
  for (const xml::Attribute& attribute : token.attributes) {
    if (!is_valid_utf8(attribute.name)) {
      return error_at(RuleFileError::Kind::kAttributeText, attribute.position,
                      "attribute name " + quoted(attribute.name) + " is not valid UTF-8");
    }
    if (!is_valid_utf8(attribute.value)) {
      return error_at(RuleFileError::Kind::kAttributeText, attribute.value_position,
                      "value of attribute " + quoted(attribute.name) + " is not valid UTF-8");
    }
    // emplace keeps the value already there, so if a name came twice the first would win.
    map.emplace(attribute.name, attribute.value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint64_t> parse_milliseconds(std::string_view text) {
  // One sign at most is dropped: "+5" gives 5, "+" is left empty and fails, and "++5" fails on its
  // second sign.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before it can happen, as value * 10 + digit would wrap silently. After
    // 1844674407370955161 a digit 5 still fits, giving exactly UINT64_MAX; for a digit 6 the bound
    // drops to 1844674407370955160 and the text is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Element names are compared exactly, so <Click> is unknown, and attributes that an element does
// not use are ignored. The result holds either a command or an error text.
CommandResult try_make_command(std::string_view name, const AttributeMap& attributes) {
  // Null means that the attribute is absent; an empty value gives a pointer to an empty string, so
  // element="" is accepted here. The pointer leads into the map and is valid only as long as that
  // is.
  auto value = [&attributes](std::string_view key) -> const std::string* {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
  };
  if (name == "click" || name == "remove") {
    const std::string* selector = value("element");
    if (selector == nullptr) return missing(name, "element", attributes);
    Js js = name == "click" ? Js{js::Click{*selector}} : Js{js::Remove{*selector}};
    return {command::JsEval{std::move(js)}, {}, {}};
  }
  if (name == "js") {
    const std::string* source = value("source");
    if (source == nullptr) return missing(name, "source", attributes);
    return {command::JsEval{js::Raw{*source}}, {}, {}};
  }
  if (name == "wait") {
    const std::string* time = value("time");
    // Stays empty both when `time` is absent and when it is no number, so time="5s" acts like no
    // time at all and a wait element never fails.
    std::optional<uint64_t> milliseconds;
    if (time != nullptr) milliseconds = parse_milliseconds(*time);
    return {command::Timeout{milliseconds}, {}, {}};
  }
  if (name == "debug") {
    // An absent `type` means Info, but a word that try_from does not know empties the optional.
    // That is why value("type") cannot be null in the error below.
    std::optional<DebugType> type = DebugType::Info;
    if (const std::string* word = value("type")) type = DebugType::try_from(*word);
    if (!type) {
      return failure("severity " + quoted(*value("type")) + " is not one of error, info, warning",
                     "type");
    }
    const std::string* message = value("msg");
    return {command::Debug{*type, message != nullptr ? *message : "Debug"}, {}, {}};
  }
  return failure("unknown element <" + xml::printable(name) + ">");
}

std::optional<QuteCommand> make_command(std::string_view name, const AttributeMap& attributes) {
  return try_make_command(name, attributes).command;
}

RuleFileResult read_rule_file(const std::string& path) {
  RuleFileResult result;
  xml::FileInput::OpenResult opened = xml::FileInput::open(path);
  if (opened.error != 0) {
    result.error = RuleFileError{RuleFileError::Kind::kOpen,
                                 {0, 0},
                                 "cannot open the file: " + std::string(os_error(opened.error)),
                                 opened.error};
    return result;
  }
  BoundedInput input(opened.input, kMaxRuleFileBytes);
  xml::Reader reader(input, xml::ReaderOptions{.report_text = false});
  for (;;) {
    xml::ReadResult next = reader.next();
    if (!next.ok()) {
      // Tested before the error's kind, because going over the limit reaches the reader as a
      // failed read and would otherwise be reported as one.
      if (input.exceeded()) {
        result.error =
            error_at(RuleFileError::Kind::kTooLarge, {0, 0}, "the file " + too_large_message());
        return result;
      }
      const xml::Error& error = *next.error;
      RuleFileError::Kind kind = error.kind == xml::ErrorKind::kRead ? RuleFileError::Kind::kRead
                                 : error.kind == xml::ErrorKind::kAttribute
                                     ? RuleFileError::Kind::kAttribute
                                     : RuleFileError::Kind::kMarkup;
      result.error = error_at(kind, error.position, error.message);
      return result;
    }
    const xml::Token& token = next.token;
    if (token.kind == xml::TokenKind::kEndOfFile) return result;
    // Only a tag of the form <click ... /> makes a command; start tags, end tags and other tokens
    // are passed over.
    if (token.kind != xml::TokenKind::kEmptyElementTag) continue;
    AttributeMap map;
    if (auto error = attribute_map(token, map)) {
      result.error = std::move(error);
      return result;
    }
    CommandResult made = try_make_command(token.name, map);
    if (!made.command) {
      // The error points at the tag unless it names an attribute: for <debug type="loud"/> it
      // moves to the value of `type`. A missing attribute has no place of its own, so that error
      // stays at the tag.
      xml::Position at = token.position;
      for (const xml::Attribute& attribute : token.attributes) {
        if (!made.attribute.empty() && attribute.name == made.attribute) {
          at = attribute.value_position;
        }
      }
      result.error = error_at(RuleFileError::Kind::kCommand, at, std::move(made.error));
      return result;
    }
    result.commands.push_back(std::move(*made.command));
  }
}

Stop rule_file_stop(std::string_view path, const RuleFileError& error) {
  switch (error.kind) {
    case RuleFileError::Kind::kOpen:
      // Worded afresh from the errno value; the error's own message is not used here.
      return {"Could not open the rule file " + quoted(path) + ": " +
                  std::string(os_error(error.os_error)),
              std::nullopt};
    case RuleFileError::Kind::kTooLarge:
      return {"The rule file " + quoted(path) + " " + too_large_message(), std::nullopt};
    // The line and column are part of the message itself, so `place` stays empty.
    case RuleFileError::Kind::kAttributeText:
      return {"The rule file " + quoted(path) + " has text that is not valid UTF-8 at line " +
                  std::to_string(error.position.line) + ", column " +
                  std::to_string(error.position.column) + ": " + error.message,
              std::nullopt};
    // Takes the remaining kinds, an invalid element name among them. The message names just the
    // file, and the detail goes into `place`, as in "a.xml:3:5: unknown element <foo>".
    default:
      return {"Could not parse file " + quoted(path),
              xml::printable(path) + ":" + std::to_string(error.position.line) + ":" +
                  std::to_string(error.position.column) + ": " + error.message};
  }
}

}  // namespace dc
