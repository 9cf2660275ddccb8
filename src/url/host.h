#pragma once

#include <string>
#include <string_view>

namespace dc::url {

// What the URL Standard's basic URL parser (no base URL) says about a URL's host.
struct HostResult {
  enum class Status { kHost, kNoHost, kFailure };
  Status status = Status::kFailure;
  // Status::kHost: the serialised host (lower-case ASCII domain with punycode labels, dotted
  // IPv4, bracketed IPv6, or the opaque host of a non-special scheme).
  std::string host;
  // Status::kFailure: a short description, named after the Standard's validation error where
  // one fits ("missing scheme", "port out of range", "IPv6 unclosed", ...), or "invalid UTF-8".
  std::string error;
};

// https://url.spec.whatwg.org/#concept-basic-url-parser with no base URL, as far as validity
// and host: path, query and fragment are never looked at beyond where they start. kNoHost
// covers the null host (about:blank, data:, mailto:) and the empty host ("foo://", "file:///",
// "file://localhost/"), since neither has a name to match. Input is UTF-8; anything else fails.
// Linear in the length of `url`.
HostResult parse_host(std::string_view url);

}  // namespace dc::url
