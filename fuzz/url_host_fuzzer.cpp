// The URL host parser, on any page URL the browser could hand over. Beyond surviving: a host is
// non-empty ASCII without blanks or controls, a failure says why, and a host parsed again in the
// same scheme comes back unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "url/host.h"

namespace {

using dc::url::HostResult;

std::string describe(std::string_view url, const HostResult& result) {
  return "url: \"" + dc::fuzz::c_escaped(url) + "\"\nhost: \"" + dc::fuzz::c_escaped(result.host) +
         "\"\nerror: \"" + dc::fuzz::c_escaped(result.error) + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks a scheme to put in front, so that most inputs reach the host parser.
  constexpr std::array<std::string_view, 6> kSchemes = {"",       "https://", "http://",
                                                        "ftp://", "foo://",   "file://"};
  std::string_view scheme = kSchemes[data[0] % kSchemes.size()];
  std::string url =
      std::string(scheme) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  HostResult result = dc::url::parse_host(url);

  switch (result.status) {
    case HostResult::Status::kFailure:
      if (result.error.empty())
        dc::fuzz::fail("a failure without a description", describe(url, result));
      return 0;
    case HostResult::Status::kNoHost:
      return 0;
    case HostResult::Status::kHost:
      break;
  }
  if (result.host.empty()) dc::fuzz::fail("an empty host", describe(url, result));
  for (char c : result.host) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F)
      dc::fuzz::fail("a host byte outside printable ASCII", describe(url, result));
  }
  // Serialising is a fixed point: the host of scheme://host/ is host again.
  if (scheme == "https://" || scheme == "http://" || scheme == "ftp://" || scheme == "foo://") {
    HostResult again = dc::url::parse_host(std::string(scheme) + result.host + "/");
    if (again.status != HostResult::Status::kHost || again.host != result.host) {
      dc::fuzz::fail("the host does not parse back to itself",
                     describe(url, result) +
                         "\nagain: " + describe(std::string(scheme) + result.host + "/", again));
    }
  }
  return 0;
}
