#include "url/host.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dc::url {
namespace {

using Status = HostResult::Status;

// One line per result, so a failing case shows everything the parser said.
std::string dump(const HostResult& result) {
  switch (result.status) {
    case Status::kHost:
      return "host " + result.host;
    case Status::kNoHost:
      return "no host";
    case Status::kFailure:
      return "failure: " + result.error;
  }
  return "?";
}

struct Case {
  std::string_view url;
  std::string_view expected;  // dump() form
};

TEST(ParseHost, SerialisesHosts) {
  constexpr Case kCases[] = {
      {"https://example.org/", "host example.org"},
      {"HTTPS://WWW.Example.ORG/Path", "host www.example.org"},
      {"http://a.b.c:8080/x?y#z", "host a.b.c"},
      {"http://a.b.c:/x", "host a.b.c"},
      {"http://a.b.c:65535", "host a.b.c"},
      {"http://a.b.c:00000000000000000080", "host a.b.c"},
      {"https://user:pass@a.b.c/", "host a.b.c"},
      {"https://a@b@c.example/", "host c.example"},
      {"https://user:p:a:ss@host/", "host host"},
      {"http://ex%41mple.org/", "host example.org"},
      {"http://example.org./", "host example.org."},
      {"  \t https://exa\tmp\nle.org/ \x01", "host example.org"},
      // A special scheme takes any run of slashes and backslashes before the host.
      {"http:example.org", "host example.org"},
      {"https:\\\\\\example.org\\path", "host example.org"},
      {"https:////example.org", "host example.org"},
      // Path, query and fragment never make a URL fail.
      {"https://example.org/%zz/<>\"`{}|^ ?q=%%#f r a g", "host example.org"},
      // International labels become Punycode.
      {"https://Bücher.de/", "host xn--bcher-kva.de"},
      {"https://faß.de/", "host xn--fa-hia.de"},
      {"https://%E2%98%83.net/", "host xn--n3h.net"},
      {"https://example\xE3\x80\x82org/", "host example.org"},
      // ASCII labels are taken as given, even where they are not valid Punycode.
      {"https://XN--ZCA.com/", "host xn--zca.com"},
      {"https://xn--a.example/", "host xn--a.example"},
      {"https://xn--/", "host xn--"},
      // IPv4 in all its number forms.
      {"http://127.0.0.1/", "host 127.0.0.1"},
      {"http://0x7f.1/", "host 127.0.0.1"},
      {"http://127.1/", "host 127.0.0.1"},
      {"http://2130706433/", "host 127.0.0.1"},
      {"http://0177.0.0.01/", "host 127.0.0.1"},
      {"http://0x/", "host 0.0.0.0"},
      {"http://1.2.3.4./", "host 1.2.3.4"},
      {"http://1.2.65535/", "host 1.2.255.255"},
      {"http://0xffffffff/", "host 255.255.255.255"},
      {"http://%30%78%37%66.1/", "host 127.0.0.1"},
      {"http://foo.09a/", "host foo.09a"},
      // IPv6, compressed at the first longest run of zeros.
      {"http://[::1]/", "host [::1]"},
      {"http://[0:0:0:0:0:0:0:1]:80/", "host [::1]"},
      {"http://[1:0:0:2:0:0:0:3]/", "host [1:0:0:2::3]"},
      {"http://[1:0:0:2:0:0:3:4]/", "host [1::2:0:0:3:4]"},
      {"http://[1:0:2:3:4:5:6:7]/", "host [1:0:2:3:4:5:6:7]"},
      {"http://[ABCD::]/", "host [abcd::]"},
      {"http://[::ffff:192.168.0.1]/", "host [::ffff:c0a8:1]"},
      {"http://[1:2:3:4:5:6:7:8]/", "host [1:2:3:4:5:6:7:8]"},
      {"http://[::]/", "host [::]"},
      // Other schemes keep an opaque host, percent-encoding what is not printable ASCII.
      {"foo://Host.Example:1/x", "host Host.Example"},
      {"foo://h\xC3\xA9%41/", "host h%C3%A9%41"},
      {"ssh://user@[::1]:22", "host [::1]"},
      {"git+ssh://git@github.com/a", "host github.com"},
      {"file://server/share", "host server"},
      {"file://[::1]/x", "host [::1]"},
      {"file:\\\\Server\\x", "host server"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(dump(parse_host(c.url)), c.expected) << "url: " << c.url;
  }
}

TEST(ParseHost, FindsNoHost) {
  constexpr std::string_view kCases[] = {
      "about:blank",
      "data:text/html,<p>hi</p>",
      "mailto:x",
      "javascript:void(0)",
      "foo:/path//x",
      // The empty host of another scheme has nothing to match.
      "foo://",
      "foo:///x",
      // A file URL with localhost or an empty host.
      "file:///etc/hosts",
      "file://localhost/x",
      "file://LOCALHOST/x",
      "file://loc%61lhost/x",
      "file:/x",
      "file:x",
      // Without two slashes what follows is the path, even where it looks like a host.
      "file:x/host",
      "file:/x/host",
      "file:\\x",
      "file://C:/x",
      "file://c|/x",
  };
  for (std::string_view url : kCases) {
    EXPECT_EQ(dump(parse_host(url)), "no host") << "url: " << url;
  }
}

TEST(ParseHost, NamesTheFault) {
  constexpr Case kCases[] = {
      {"", "failure: missing scheme"},
      {"   ", "failure: missing scheme"},
      {"example.org", "failure: missing scheme"},
      {"/path", "failure: missing scheme"},
      {"1http://example.org", "failure: missing scheme"},
      {"ht tp://example.org", "failure: missing scheme"},
      {"http", "failure: missing scheme"},
      {"http://", "failure: host missing"},
      {"http:///", "failure: host missing"},
      {"http://user@/", "failure: host missing"},
      {"http://user@:80/", "failure: host missing"},
      {"http://:80/", "failure: host missing"},
      {"foo://:80/", "failure: host missing"},
      {"foo://user@", "failure: host missing"},
      {"foo://user@/x", "failure: host missing"},
      {"http://a.b:65536/", "failure: port out of range"},
      {"http://a.b:99999999999999999999/", "failure: port out of range"},
      {"http://a.b:8o/", "failure: port invalid"},
      {"http://a.b:80:80/", "failure: port invalid"},
      {"http://a.b: 80/", "failure: port invalid"},
      {"foo://a.b:x/", "failure: port invalid"},
      {"http://[::1/", "failure: IPv6 unclosed"},
      {"http://[::1:80/", "failure: IPv6 unclosed"},
      {"http://[:1]/", "failure: IPv6 invalid compression"},
      {"http://[1::2::3]/", "failure: IPv6 multiple compression"},
      {"http://[1:2:3:4:5:6:7:8:9]/", "failure: IPv6 too many pieces"},
      {"http://[1:2:3]/", "failure: IPv6 too few pieces"},
      {"http://[1:]/", "failure: IPv6 invalid code point"},
      {"http://[g::]/", "failure: IPv6 invalid code point"},
      {"http://[::1.2.3]/", "failure: IPv4 in IPv6 too few parts"},
      {"http://[::1.2.3.256]/", "failure: IPv4 in IPv6 out of range part"},
      {"http://[::1.2.03.4]/", "failure: IPv4 in IPv6 invalid code point"},
      {"http://[1:2:3:4:5:6:7:1.2.3.4]/", "failure: IPv4 in IPv6 too many pieces"},
      {"http://1.2.3.4.5/", "failure: IPv4 too many parts"},
      {"http://a.b.c.d.5/", "failure: IPv4 too many parts"},
      {"http://1.2.3.09/", "failure: IPv4 non-numeric part"},
      {"http://foo.1.2.3/", "failure: IPv4 non-numeric part"},
      {"http://256.0.0.1/", "failure: IPv4 out of range part"},
      {"http://1.2.3.256/", "failure: IPv4 out of range part"},
      {"http://4294967296/", "failure: IPv4 out of range part"},
      {"http://0x100000000/", "failure: IPv4 out of range part"},
      {"http://exa mple.org/", "failure: domain invalid code point"},
      {"http://exa%20mple.org/", "failure: domain invalid code point"},
      {"http://a<b/", "failure: domain invalid code point"},
      {"http://a%25b/", "failure: domain invalid code point"},
      {"http://a%b/", "failure: domain invalid code point"},
      {"http://a|b/", "failure: domain invalid code point"},
      {"file://host:80/", "failure: domain invalid code point"},
      {"http://\xC2\xAD/", "failure: domain to ASCII failed"},
      {"http://a\xE2\x80\x8D.example/", "failure: domain to ASCII failed"},
      {"http://xn--tešla/", "failure: domain to ASCII failed"},
      {"http://%C3%28/", "failure: domain to ASCII failed"},
      {"foo://a b/", "failure: host invalid code point"},
      {"foo://a<b/", "failure: host invalid code point"},
      {"foo://a\\b/", "failure: host invalid code point"},
      {"foo://[1::2::3]/", "failure: IPv6 multiple compression"},
      {"http://ex\xFFmple.org/", "failure: invalid UTF-8"},
      {"http://example.org/\xC0\x80", "failure: invalid UTF-8"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(dump(parse_host(c.url)), c.expected) << "url: " << c.url;
  }
}

// Long and odd inputs must come back with an answer; each of these is a megabyte or more.
TEST(ParseHost, SurvivesHugeInputs) {
  const size_t n = 1 << 20;
  const struct {
    std::string url;
    std::string expected;
  } kCases[] = {
      {"https://" + std::string(n, 'a') + ".org/", "host " + std::string(n, 'a') + ".org"},
      // Empty labels are allowed; the last one decides whether the host is a number.
      {"https://" + std::string(n, '.') + "/", "host " + std::string(n, '.')},
      {"https://" + std::string(n, '0') + "/", "host 0.0.0.0"},
      {"https://" + std::string(n, '9') + "/", "failure: IPv4 out of range part"},
      {"https://1." + std::string(n, '9') + "/", "failure: IPv4 out of range part"},
      {"https://a:" + std::string(n, '9') + "/", "failure: port out of range"},
      {"https://" + std::string(n, '@') + "/", "failure: host missing"},
      {"https://[" + std::string(n, ':') + "]/", "failure: IPv6 multiple compression"},
      {"https://x/" + std::string(n, '%'), "host x"},
      // Non-ASCII domains go through the IDNA mapping.
      {"https://\xC3\xA9." + std::string(n, 'a') + "/", "host xn--9ca." + std::string(n, 'a')},
      {"https://\xC3\xA9.xn--" + std::string(n, 'a') + "/", "failure: domain to ASCII failed"},
      {std::string(n, 'a'), "failure: missing scheme"},
      {std::string(n, ' '), "failure: missing scheme"},
  };
  for (const auto& c : kCases) {
    std::string got = dump(parse_host(c.url));
    EXPECT_TRUE(got == c.expected)
        << "url: " << c.url.substr(0, 40) << "... got " << got.substr(0, 60);
  }
}

}  // namespace
}  // namespace dc::url
