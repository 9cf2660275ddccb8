// Runs the web-platform-tests URL data (urltestdata.json, toascii.json) through parse_host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "url/host.h"

namespace dc::url {
namespace {

const std::filesystem::path kDataDir = std::filesystem::path(DC_SHARED_DIR) / "testdata/wpt-url";

// Cases this parser cannot pass, by input, with the reason. Each is still run and must still
// disagree with the data, so that an entry goes once its reason does.
//
// ICU 72, the ICU of Debian 12, maps domains with the IDNA table of Unicode 15.0; the data follows
// a later table that changed these code points.
const std::map<std::string, std::string> kKnownFailures = {
    {"https://look\u180Eout.net/x", "U+180E: disallowed in Unicode 15.0's table, now ignored"},
    {"https://look\u206Bout.net/x", "U+206B: disallowed in Unicode 15.0's table, now ignored"},
    {"https://\u04C0.com/x", "U+04C0: disallowed in Unicode 15.0's table, now mapped to U+04CF"},
    {"https://\U0002F868.com/x",
     "U+2F868: disallowed in Unicode 15.0's table, now mapped to U+36FC"},
    {"https://\u2183.com/x", "U+2183: disallowed in Unicode 15.0's table, now mapped to U+2184"},
    {"https://\u1E9E.com/x", "U+1E9E: mapped to \"ss\" in Unicode 15.0's table, now to U+00DF"},
    {"https://\u1E9E.foo.com/x", "U+1E9E: mapped to \"ss\" in Unicode 15.0's table, now to U+00DF"},
};

std::optional<nlohmann::json> load(const std::string& name) {
  std::ifstream file(kDataDir / name);
  if (!file) return std::nullopt;
  return nlohmann::json::parse(file, nullptr, false);
}

std::string dump(const HostResult& result) {
  switch (result.status) {
    case HostResult::Status::kHost:
      return "host " + result.host;
    case HostResult::Status::kNoHost:
      return "no host";
    case HostResult::Status::kFailure:
      return "failure";
  }
  return "?";
}

// Runs `input` and compares with `expected` in dump() form; a known failure must differ.
void check(const std::string& input, const std::string& expected, int& passed, int& total) {
  ++total;
  std::string got = dump(parse_host(input));
  auto known = kKnownFailures.find(input);
  if (known != kKnownFailures.end()) {
    EXPECT_NE(got, expected) << "listed as failing but passes: " << input;
    return;
  }
  EXPECT_EQ(got, expected) << "input: " << input;
  if (got == expected) ++passed;
}

TEST(Conformance, UrlTestData) {
  auto data = load("urltestdata.json");
  if (!data) GTEST_SKIP() << "no URL test data at " << kDataDir;
  ASSERT_FALSE(data->is_discarded()) << "urltestdata.json is not JSON";
  int passed = 0;
  int total = 0;
  for (const auto& entry : *data) {
    if (!entry.is_object() || !entry.contains("base") || !entry["base"].is_null()) continue;
    std::string expected;
    if (entry.value("failure", false)) {
      expected = "failure";
    } else {
      std::string hostname = entry.at("hostname").get<std::string>();
      expected = hostname.empty() ? "no host" : "host " + hostname;
    }
    check(entry.at("input").get<std::string>(), expected, passed, total);
  }
  std::cout << "urltestdata: " << passed << "/" << total << " null-base cases pass\n";
}

TEST(Conformance, ToAscii) {
  auto data = load("toascii.json");
  if (!data) GTEST_SKIP() << "no URL test data at " << kDataDir;
  ASSERT_FALSE(data->is_discarded()) << "toascii.json is not JSON";
  int passed = 0;
  int total = 0;
  for (const auto& entry : *data) {
    if (!entry.is_object()) continue;
    const auto& output = entry.at("output");
    std::string expected = output.is_null() ? "failure" : "host " + output.get<std::string>();
    check("https://" + entry.at("input").get<std::string>() + "/x", expected, passed, total);
  }
  std::cout << "toascii: " << passed << "/" << total << " cases pass (" << kKnownFailures.size()
            << " listed as known failures)\n";
}

}  // namespace
}  // namespace dc::url
