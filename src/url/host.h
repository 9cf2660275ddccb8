#pragma once

#include <string>
#include <string_view>

namespace dc::url {

// What the URL Standard's basic URL parser (no base URL) says about a URL's host.
struct HostResult {
  enum class Status { Host, NoHost, Failure };
  Status status = Status::Failure;
  // Status::Host: the serialised host (lower-case ASCII domain with punycode labels, dotted
  // IPv4, bracketed IPv6, or the opaque host of a non-special scheme).
  std::string host;
  // Status::Failure: a short description, named after the Standard's validation error where
  // one fits ("missing scheme", "port out of range", "IPv6 unclosed", ...).
  std::string error;
};

// https://url.spec.whatwg.org/#concept-basic-url-parser, as far as validity and host.
HostResult parse_host(std::string_view url);

}  // namespace dc::url
