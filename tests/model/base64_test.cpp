#include "model/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbel::common {
namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodeAndDecodeRfcVectors) {
  // RFC 4648 section 10.
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(base64_encode(bytes_of(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(base64_decode(c.encoded), bytes_of(c.plain)) << c.encoded;
  }
  EXPECT_EQ(base64_encode({0xFB, 0xFF, 0xBF}), "+/+/");
  EXPECT_EQ(base64_decode("+/+/"), (std::vector<uint8_t>{0xFB, 0xFF, 0xBF}));
}

TEST(Base64Test, DecodeSkipsForeignCharactersAndRejectsBrokenGroups) {
  struct Case {
    const char* name;
    std::string text;
    std::string plain;
  } cases[] = {
      {"line breaks", "Zm9v\r\nYmFy\n", "foobar"},
      {"spaces and stray symbols", " Zm 9v-Yg== ", "foob"},
      {"five alphabet characters", "Zm9vY", ""},
      {"only foreign characters", "!!\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(base64_decode(c.text), bytes_of(c.plain)) << c.name;

  std::string wrapped;  // 57 bytes per 76-character line
  std::vector<uint8_t> data(300);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
  const std::string encoded = base64_encode(data);
  for (std::size_t i = 0; i < encoded.size(); i += 76) wrapped += encoded.substr(i, 76) + "\n";
  EXPECT_EQ(base64_decode(wrapped), data);
}

}  // namespace
}  // namespace nimbel::common
