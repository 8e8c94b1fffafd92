#include "model/legacy_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/utf8.h"

namespace morvent::utils {
namespace {

static_assert(std::endian::native == std::endian::little, "decoding reads UTF-32LE as char32_t");

constexpr const char* kCodePointCharset = "UTF-32LE";
constexpr int kMinHighBitBytesForGuess = 2;

class IconvHandle {
 public:
  explicit IconvHandle(const char* from) : handle_(iconv_open(kCodePointCharset, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// This thread's converter from `charset`, reset to its initial state. Converters are kept
// open: opening and closing them in turn makes the C library load and unload its conversion
// modules every time.
IconvHandle& thread_converter(const char* charset) {
  thread_local std::map<std::string, std::unique_ptr<IconvHandle>, std::less<>> converters;
  auto found = converters.find(std::string_view(charset));
  if (found == converters.end()) {
    found = converters.emplace(charset, std::make_unique<IconvHandle>(charset)).first;
  }
  IconvHandle& converter = *found->second;
  if (converter.valid()) iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  return converter;
}

// Strict decoding: an invalid or truncated sequence fails the whole text.
std::optional<std::u32string> decode_strict(std::string_view bytes, const char* charset) {
  IconvHandle& converter = thread_converter(charset);
  if (!converter.valid()) return std::nullopt;
  std::vector<char> input(bytes.begin(), bytes.end());  // iconv takes a non-const pointer
  char* in = input.data();
  std::size_t in_left = input.size();
  std::vector<char> output((bytes.size() + 1) * sizeof(char32_t));
  std::size_t written = 0;
  for (;;) {
    char* out = output.data() + written;
    std::size_t out_left = output.size() - written;
    const std::size_t status = iconv(converter.get(), &in, &in_left, &out, &out_left);
    written = output.size() - out_left;
    if (status != static_cast<std::size_t>(-1)) break;
    if (errno != E2BIG) return std::nullopt;  // EILSEQ or EINVAL: not this encoding
    output.resize(output.size() * 2);
  }
  std::u32string text(written / sizeof(char32_t), U'\0');
  std::memcpy(text.data(), output.data(), text.size() * sizeof(char32_t));
  return text;
}

std::string to_utf8_until_nul(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp == 0) break;
    utf8::append(out, cp);
  }
  return out;
}

struct CodePointRange {
  char32_t low;
  char32_t high;
};

constexpr CodePointRange kHangul[] = {{0xAC00, 0xD7A3}, {0x1100, 0x11FF}, {0x3130, 0x318F}};
constexpr CodePointRange kKana[] = {{0x3040, 0x30FF}};
constexpr CodePointRange kIdeographs[] = {{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}};

bool in_ranges(char32_t cp, std::span<const CodePointRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [cp](const CodePointRange& r) { return cp >= r.low && cp <= r.high; });
}

// Accepted when a proving character comes before any U+FFFD.
bool proves_itself(const std::u32string& text, std::span<const CodePointRange> proving) {
  for (char32_t cp : text) {
    if (cp == utf8::kReplacement) return false;
    if (in_ranges(cp, proving)) return true;
  }
  return false;
}

std::optional<std::u32string> guess_east_asian(std::string_view bytes) {
  struct Guess {
    const char* charset;
    std::span<const CodePointRange> proving;
  };
  const Guess guesses[] = {{"EUC-KR", kHangul},
                           {"SHIFT_JIS", kKana},
                           {"SHIFT_JIS", kIdeographs},
                           {"BIG5", kIdeographs},
                           {"GB18030", kIdeographs}};
  for (const Guess& guess : guesses) {
    std::optional<std::u32string> text = decode_strict(bytes, guess.charset);
    if (text && !text->empty() && proves_itself(*text, guess.proving)) return text;
  }
  return std::nullopt;
}

const char* charset_of(LegacyTextEncoding encoding) {
  switch (encoding) {
    case LegacyTextEncoding::kGb18030: return "GB18030";
    case LegacyTextEncoding::kBig5: return "BIG5";
    case LegacyTextEncoding::kShiftJis: return "SHIFT_JIS";
    case LegacyTextEncoding::kEucKr: return "EUC-KR";
  }
  return nullptr;
}

}  // namespace

std::string decode_legacy_text(std::string_view bytes, LegacyTextEncoding encoding) {
  bytes = bytes.substr(0, bytes.find('\0'));
  const char* charset = charset_of(encoding);
  if (bytes.empty() || charset == nullptr) return {};
  const std::optional<std::u32string> text = decode_strict(bytes, charset);
  return text ? to_utf8_until_nul(*text) : std::string();
}

std::string decode_unknown_text(std::string_view bytes) {
  if (utf8::is_valid(bytes)) return std::string(bytes.substr(0, bytes.find('\0')));
  const auto high_bit_bytes = std::count_if(bytes.begin(), bytes.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80;
  });
  if (high_bit_bytes >= kMinHighBitBytesForGuess) {
    if (std::optional<std::u32string> text = guess_east_asian(bytes)) {
      return to_utf8_until_nul(*text);
    }
  }
  for (const char* charset : {"ISO-8859-1", "CP1252"}) {
    if (std::optional<std::u32string> text = decode_strict(bytes, charset)) {
      return to_utf8_until_nul(*text);
    }
  }
  return {};
}

}  // namespace morvent::utils
