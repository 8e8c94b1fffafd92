#pragma once

#include <string>
#include <string_view>

namespace morvent::utils {

enum class LegacyTextEncoding : int { kGb18030 = 0, kBig5 = 1, kShiftJis = 2, kEucKr = 3 };

// UTF-8 text of the bytes before the first NUL in a known legacy encoding; empty when they
// cannot be decoded strictly or the encoding value is unknown.
std::string decode_legacy_text(std::string_view bytes, LegacyTextEncoding encoding);

// UTF-8 text of bytes of unknown encoding, up to the first NUL: the bytes themselves when they
// are valid UTF-8; else, with at least two high-bit bytes, the first of EUC-KR, Shift-JIS,
// Big5 and GB 18030 whose strict decoding contains no U+FFFD before a character of its own
// script; else Latin-1.
std::string decode_unknown_text(std::string_view bytes);

}  // namespace morvent::utils
