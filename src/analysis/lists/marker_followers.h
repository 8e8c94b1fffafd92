#pragma once

#include <cstdint>
#include <string_view>

#include "model/enums.h"

// Word-like list markers (Roman numerals, number words, alphabet letters) read as markers only
// when punctuation follows them.
namespace morvent::utils {

// True for the formats whose markers are words or letters that also start ordinary text.
bool needsFollower(nimbel::common::LevelNumFmt format);

// True when, after ASCII spaces from byte `end`, the line continues with a marker's closing
// punctuation (". ) ] : ; , - _", their full-width and CJK forms, or an em dash).
bool hasFollowerMark(std::string_view line, std::int32_t end);

}  // namespace morvent::utils
