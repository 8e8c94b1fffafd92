#include "writers/presentation/pptx_list_scheme.h"

#include <algorithm>

namespace velppt {

namespace {

constexpr std::string_view kNumber = "%1";

// The scheme names of one family of formats; a null name means its test does not apply.
struct SchemeNames {
  const char* both_paren = nullptr;
  const char* right_paren = nullptr;
  const char* period = nullptr;
  const char* other = nullptr;
};

std::optional<SchemeNames> scheme_names(int format, std::string_view level_text) {
  switch (format) {
    case 0:
    case 26:
      return SchemeNames{"arabicParenBoth", "arabicParenR", "arabicPeriod",
                         level_text == kNumber ? "arabicPlain" : "arabicPeriod"};
    case 15:
    case 22:
      return SchemeNames{"arabicParenBoth", "arabicParenR", "arabicPeriod", "arabicPlain"};
    case 14:
    case 19:
      return SchemeNames{"arabicParenBoth", "arabicParenR", "arabicDbPeriod", "arabicDbPlain"};
    case 1:
      return SchemeNames{"romanUcParenBoth", "romanUcParenR", nullptr, "romanUcPeriod"};
    case 2:
      return SchemeNames{"romanLcParenBoth", "romanLcParenR", nullptr, "romanLcPeriod"};
    case 3:
      return SchemeNames{"alphaUcParenBoth", "alphaUcParenR", nullptr, "alphaUcPeriod"};
    case 4:
      return SchemeNames{"alphaLcParenBoth", "alphaLcParenR", nullptr, "alphaLcPeriod"};
    case 10:
    case 36:
    case 37:
    case 38:
      return SchemeNames{nullptr, nullptr, "ea1ChsPeriod", "ea1ChsPlain"};
    case 11:
    case 16:
    case 17:
    case 39:
    case 40:
    case 41:
    case 42:
      return SchemeNames{nullptr, nullptr, "ea1JpnKorPeriod", "ea1JpnKorPlain"};
    case 18:
      return SchemeNames{nullptr, nullptr, nullptr, "circleNumDbPlain"};
    case 27:
      return SchemeNames{"arabicParenBoth", "arabicParenR", nullptr, "arabicParenBoth"};
    case 28:
      return SchemeNames{nullptr, nullptr, nullptr, "circleNumWdBlackPlain"};
    case 52:
    case 53:
      return SchemeNames{nullptr, nullptr, nullptr, "hindiAlphaPeriod"};
    case 54:
    case 55:
      return SchemeNames{nullptr, "hindiNumParenR", nullptr, "hindiNumPeriod"};
    case 56:
      return SchemeNames{nullptr, "thaiAlphaParenR", nullptr, "thaiAlphaPeriod"};
    case 57:
    case 58:
      return SchemeNames{nullptr, "thaiNumParenR", nullptr, "thaiNumPeriod"};
    default:
      return std::nullopt;
  }
}

}  // namespace

bool level_text_has_marker(std::string_view level_text, std::string_view before,
                           std::string_view after) {
  if (level_text.size() < kNumber.size()) return false;
  const std::size_t at = level_text.find(kNumber);
  if (at == std::string_view::npos) return false;
  const std::string_view head = level_text.substr(0, at);
  const std::string_view tail = level_text.substr(at + kNumber.size());
  return head.substr(head.size() - std::min(head.size(), before.size())) == before &&
         tail.substr(0, after.size()) == after;
}

std::optional<std::string_view> choose_autonum_scheme(nimbel::common::LevelNumFmt format,
                                                      std::string_view level_text) {
  const std::optional<SchemeNames> names = scheme_names(static_cast<int>(format), level_text);
  if (!names) return std::nullopt;
  const bool both_paren = level_text_has_marker(level_text, "(", ")") ||
                          level_text_has_marker(level_text, "\xEF\xBC\x88", "\xEF\xBC\x89");
  const bool right_paren =
      level_text_has_marker(level_text, "", ")") || level_text_has_marker(level_text, "", "\xEF\xBC\x89");
  const bool period =
      level_text_has_marker(level_text, "", ".") || level_text_has_marker(level_text, "", "\xEF\xBC\x8E");
  if (names->both_paren && both_paren) return names->both_paren;
  if (names->right_paren && right_paren) return names->right_paren;
  if (names->period && period) return names->period;
  return names->other;
}

}  // namespace velppt
