/*
 * Feeds a table of URIs to docx_external_link_target and compares each result with the expected
 * target: a string for an accepted link, no value for a refused one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ooxml/docx_link_target.h"

namespace morvent::conversion::docx {
namespace {

TEST(DocxLinkTargetTest, OnlyWebMailAndFtpLinksAreExternal) {
  struct Case {
    const char* name;
    const char* uri;
    std::optional<std::string> target;
  };
  // The scheme is matched without regard to case, yet accepted text keeps its capitals. In
  // "%41%zz" the first percent has two hex digits after it and stays, while the second does not
  // and becomes "%25".
  const Case cases[] = {
      {"http", "http://example.com/a?b=1&c=2#x", "http://example.com/a?b=1&c=2#x"},
      {"https upper-case scheme", "HTTPS://example.com", "HTTPS://example.com"},
      {"mailto", "mailto:someone@example.com", "mailto:someone@example.com"},
      {"ftp", "ftp://files.example.com/a.txt", "ftp://files.example.com/a.txt"},
      {"javascript", "javascript:alert(1)", std::nullopt},
      {"file", "file:///etc/passwd", std::nullopt},
      {"no scheme", "www.example.com", std::nullopt},
      {"empty", "", std::nullopt},
      {"spaces and quotes escaped", "http://example.com/a b\"<c>", "http://example.com/a%20b%22%3Cc%3E"},
      {"non-ASCII bytes escaped", "http://example.com/caf\xC3\xA9", "http://example.com/caf%C3%A9"},
      {"existing escape kept, bare percent escaped", "http://example.com/%41%zz",
       "http://example.com/%41%25zz"},
      {"control character escaped", "http://example.com/\x01x", "http://example.com/%01x"},
  };
  // The row's name goes into the failure message, as the URI alone may hold unprintable bytes.
  for (const Case& c : cases) EXPECT_EQ(docx_external_link_target(c.uri), c.target) << c.name;
}

}  // namespace
}  // namespace morvent::conversion::docx
