#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvent::utils {

// Where a run of capitals before a small letter breaks: before its last capital ("PSBold" reads
// ps, bold) or not at all, the run opening the word after it ("TTNorms" reads ttnorms).
enum class CapitalRun { kLastStartsWord, kOpensWord };

// The words of a font's name, lower-cased: split at every character that is not an ASCII
// letter and at case changes ("TimesNewRomanPS-BoldMT" reads times, new, roman, ps, bold, mt).
std::vector<std::string> font_name_words(std::string_view name, CapitalRun capital_run = CapitalRun::kLastStartsWord);

// `name` without a subset tag (six capitals and a plus sign).
std::string_view without_subset_tag(std::string_view name);

}  // namespace morvent::utils
