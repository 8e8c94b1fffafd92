#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvent::utils {

// The words of a font's name, lower-cased: split at every character that is not an ASCII
// letter and at case changes ("TimesNewRomanPS-BoldMT" reads times, new, roman, ps, bold, mt).
std::vector<std::string> font_name_words(std::string_view name);

// `name` without a subset tag (six capitals and a plus sign).
std::string_view without_subset_tag(std::string_view name);

}  // namespace morvent::utils
