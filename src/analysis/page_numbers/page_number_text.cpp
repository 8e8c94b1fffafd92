/*
 * Reads a running page number out of a short UTF-8 text, together with the texts before and after
 * it. A text is trimmed and its dashes folded, then it passes three stages in a fixed order:
 * patterns with a total, a bare number, and patterns around a single number; the first reading
 * whose numbers hold up wins. Arabic and Roman parsers report failure as -1, so callers test for
 * at least 1. The margin-edge check splits a line into tokens and puts its outer two through the
 * same matcher, with an OCR reading as fallback. Apart from constant tables built on first use, no
 * state is kept between calls.
 */
#include "analysis/page_numbers/page_number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <regex>
#include <utility>
#include <vector>

#include "analysis/text/roman_numerals.h"

namespace morvent::conversion::common {

namespace detail {

namespace {

// Holds the same six characters that ascii_pattern puts in place of "\s", and no locale is
// consulted.
bool is_ascii_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits to a positive int; -1 on overflow, an empty text or a value of 0.
int digits_value(const std::string& digits) {
  if (digits.empty()) return -1;
  long long value = 0;
  for (const char c : digits) {
    // The limit check after each digit keeps the value within INT_MAX before the next
    // multiplication, so even a very long digit string cannot overflow the long long.
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return -1;
  }
  // Leading zeros vanish here: "007" gives 7, while "000" gives 0 and so -1.
  return value >= 1 ? static_cast<int>(value) : -1;
}

// Tells read_template which groups to parse: group 2 is the page number in each case, and group 4
// is the total for kWithTotal only.
enum class Reading { kWithTotal, kArabicAlone, kRomanAlone };

struct Template {
  std::regex pattern;
  Reading reading;
  // What every text the pattern matches holds: a literal and, when asked, an ASCII digit.
  std::string literal;
  bool needs_digit = true;

  // A cheap test that spares the regex run. It must not refuse a text the pattern accepts, which
  // is why the page templates use "age", common to "Page" and "page".
  bool may_match(const std::string& text) const {
    const bool digit_ok = !needs_digit || std::any_of(text.begin(), text.end(), is_ascii_digit);
    return digit_ok && text.find(literal) != std::string::npos;
  }
};

// The pattern with "\d" and "\s" spelled out as ASCII classes, so that the global locale
// cannot widen them.
std::regex ascii_pattern(const std::string& pattern) {
  std::string spelled;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '\\' && i + 1 < pattern.size() && (pattern[i + 1] == 'd' || pattern[i + 1] == 's')) {
      // The pre-increment consumes the letter after the backslash, so "\d+" becomes "[0-9]+";
      // other escapes such as "\." are copied unchanged. A pattern must not use "\d" or "\s"
      // inside brackets, as the class would then be nested.
      spelled += pattern[++i] == 'd' ? "[0-9]" : "[ \\t\\n\\v\\f\\r]";
    } else {
      spelled += pattern[i];
    }
  }
  return std::regex(spelled, std::regex::ECMAScript);
}

// "第", "页" and "共" in UTF-8, and the solidus or its fullwidth form as one whole character.
const std::string kDi = "\xE7\xAC\xAC";
const std::string kYe = "\xE9\xA1\xB5";
const std::string kGong = "\xE5\x85\xB1";
// The fullwidth form is three bytes, so without the group a following "?" would make only its last
// byte optional. The group does not capture, which keeps the total in group 4.
const std::string kSolidus = "(?:/|\xEF\xBC\x8F)";

// The lazy prefix leaves the whole page number to group 2: "Page 12 / 30" splits into "Page ", 12,
// " / ", 30 and an empty rest. A greedy prefix would swallow the 1 as well.
const std::vector<Template>& templates_before_bare_numbers() {
  static const std::vector<Template> kTemplates = {
      {ascii_pattern(R"(^(.*?)(\d+)(\s*/\s*)(\d+)(.*?)$)"), Reading::kWithTotal, "/"},
      {ascii_pattern(R"(^(.*?[Pp]age\s*)(\d+)(\s*of\s*)(\d+)(.*?)$)"), Reading::kWithTotal, "age"},
      {ascii_pattern("^(.*?" + kDi + R"(\s*)(\d+)(\s*)" + kYe + R"(\s*)" + kSolidus + R"(?\s*)" + kGong +
                     R"(\s*)(\d+)(\s*)" + kYe + ".*?)$"),
       Reading::kWithTotal, kGong},
  };
  return kTemplates;
}

// Each pattern has three groups: text before, number, text after. The Roman one turns needs_digit
// off because "- iv -" holds no digit and may_match would refuse it.
const std::vector<Template>& templates_after_bare_numbers() {
  static const std::vector<Template> kTemplates = {
      {ascii_pattern(R"(^(\s*-\s*)(\d+)(\s*-\s*)$)"), Reading::kArabicAlone, "-"},
      {ascii_pattern(R"(^(\s*-\s*)([IVXLCDMivxlcdm]+)(\s*-\s*)$)"), Reading::kRomanAlone, "-", false},
      {ascii_pattern(R"(^(.*?[Pp]age\s*)(\d+)(\s*\.?\s*)$)"), Reading::kArabicAlone, "age"},
      {ascii_pattern("^(.*?" + kDi + R"(\s*)(\d+)(\s*)" + kYe + R"(\s*)$)"), Reading::kArabicAlone, kYe},
  };
  return kTemplates;
}

// A whole-text match; a regex failure counts as no match.
bool match_whole(const std::string& text, const std::regex& pattern, std::smatch& groups) {
  // regex_match can throw when a match grows too complex or runs out of memory; catching it lets
  // the search go on with the next template. The groups point into the text, which must outlive
  // them.
  try {
    return std::regex_match(text, groups, pattern);
  } catch (const std::regex_error&) {
    return false;
  }
}

// The record a template gives when its numbers pass their check; kind 0 otherwise.
PageNumMatch read_template(const std::smatch& g, Reading reading) {
  PageNumMatch match;
  if (reading == Reading::kWithTotal) {
    const int n = parse_arabic(g[2].str());
    const int m = parse_arabic(g[4].str());
    // A total below the page number is no page count: "12/5" gives kind 0, and so does a number
    // that overflowed to -1.
    if (n < 1 || m < n) return match;
    match = {2, g[1].str(), g[3].str(), g[5].str(), PageNumValueFormat::kArabic, n, m};
    return match;
  }
  std::optional<PageNumValueFormat> format = PageNumValueFormat::kArabic;
  int n = parse_arabic(g[2].str());
  if (reading == Reading::kRomanAlone) {
    n = parse_roman(g[2].str());
    format = detect_roman_format(g[2].str());
  }
  // The Roman pattern checks letters only, so "- iiii -" gets this far and is refused here because
  // parse_roman gives -1.
  if (n < 1 || !format) return match;
  match = {1, g[1].str(), g[3].str(), "", *format, n, -1};
  return match;
}

PageNumMatch first_template_match(const std::string& text, const std::vector<Template>& templates) {
  for (const Template& t : templates) {
    std::smatch groups;
    if (!t.may_match(text) || !match_whole(text, t.pattern, groups)) continue;
    PageNumMatch match = read_template(groups, t.reading);
    // A pattern that matches but fails its number check does not end the search; later templates
    // still get their turn.
    if (match.kind != 0) return match;
  }
  return {};
}

// A bare Arabic or Roman number; kind 0 otherwise.
PageNumMatch bare_number(const std::string& text) {
  PageNumMatch match;
  const int arabic = parse_arabic(text);
  if (arabic >= 1) {
    match.kind = 1;
    match.page_number = arabic;
    return match;
  }
  const int roman = parse_roman(text);
  const std::optional<PageNumValueFormat> format = detect_roman_format(text);
  if (roman >= 1 && format) {
    match.kind = 1;
    match.format = *format;
    match.page_number = roman;
  }
  return match;
}

}  // namespace

std::string trim(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string normalize_dashes(const std::string& text) {
  static const std::array<std::string, 3> kDashes = {"\xE2\x80\x93", "\xE2\x80\x94", "\xEF\xBC\x8D"};
  std::string result;
  result.reserve(text.size());
  // Bytes that start no listed dash are copied one by one, so other multi-byte characters come
  // through whole.
  for (std::size_t i = 0; i < text.size();) {
    bool folded = false;
    for (const std::string& dash : kDashes) {
      if (text.compare(i, dash.size(), dash) == 0) {
        result += '-';
        i += dash.size();
        folded = true;
        break;
      }
    }
    if (!folded) result += text[i++];
  }
  return result;
}

// An empty text passes the loop and gets its -1 from digits_value.
int parse_arabic(const std::string& text) {
  for (const char c : text) {
    if (!is_ascii_digit(c)) return -1;
  }
  return digits_value(text);
}

std::optional<int> parse_ambiguous_ocr_arabic(const std::string& text) {
  const std::string t = trim(text);
  std::string digits;
  bool mapped = false;
  for (const char c : t) {
    if (is_ascii_digit(c)) {
      digits += c;
      continue;
    }
    if (c == 'I' || c == 'l' || c == '|') {
      digits += '1';
    } else if (c == 'O' || c == 'o') {
      digits += '0';
    } else {
      return std::nullopt;
    }
    mapped = true;
  }
  // Plain digits are left to parse_arabic: "12" gives no value here, while "l2" gives 12 and "IO"
  // gives 10.
  if (!mapped) return std::nullopt;
  const int value = digits_value(digits);
  if (value < 1) return std::nullopt;
  return value;
}

std::string int_to_roman(int value) {
  constexpr int kLargestRoman = 3999;
  // The amounts must stay in descending order with the subtractive pairs among them, since each is
  // used up before the next: 1994 becomes M, CM, XC, IV.
  static constexpr std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string text;
  if (value < 1 || value > kLargestRoman) return text;
  for (const auto& [amount, numeral] : kNumerals) {
    for (; value >= amount; value -= amount) text += numeral;
  }
  return text;
}

int parse_roman(const std::string& text) {
  if (text.empty()) return -1;
  std::string upper;
  bool has_lower = false;
  bool has_upper = false;
  for (const char c : text) {
    has_lower = has_lower || (c >= 'a' && c <= 'z');
    has_upper = has_upper || (c >= 'A' && c <= 'Z');
    const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (utils::roman_digit_value(u) == 0) return -1;
    upper += u;
  }
  if (has_lower && has_upper) return -1;
  int sum = 0;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const int value = utils::roman_digit_value(upper[i]);
    // A digit before a larger one counts negative: "XIV" sums as 10 - 1 + 5 = 14.
    const bool subtract = i + 1 < upper.size() && utils::roman_digit_value(upper[i + 1]) > value;
    sum += subtract ? -value : value;
  }
  // Writing the sum back out refuses non-canonical spellings: "IIII" sums to 4, whose numeral is
  // "IV". Sums above 3999 fail too, as int_to_roman returns an empty text for them.
  if (sum < 1 || int_to_roman(sum) != upper) return -1;
  return sum;
}

std::optional<PageNumValueFormat> detect_roman_format(const std::string& text) {
  bool has_lower = false;
  bool has_upper = false;
  for (const char c : text) {
    has_lower = has_lower || (c >= 'a' && c <= 'z');
    has_upper = has_upper || (c >= 'A' && c <= 'Z');
  }
  // Equal flags mean mixed case or no letters at all. Whether the letters form a numeral is not
  // checked here, so callers pair this with parse_roman.
  if (has_lower == has_upper) return std::nullopt;
  return has_lower ? PageNumValueFormat::kLowerRoman : PageNumValueFormat::kUpperRoman;
}

PageNumMatch match_page_number_text(const std::string& text) {
  constexpr std::size_t kLongestPageNumberText = 60;  // bytes
  const std::string t = normalize_dashes(trim(text));
  // The limit applies after trimming and folding, where a dash has shrunk from three bytes to one.
  if (t.empty() || t.size() > kLongestPageNumberText) return {};
  // Totals go first so that a text with both forms keeps its total: "1/2 Page 3" reads as page 1
  // of 2, not as page 3.
  PageNumMatch match = first_template_match(t, templates_before_bare_numbers());
  if (match.kind == 0) match = bare_number(t);
  if (match.kind == 0) match = first_template_match(t, templates_after_bare_numbers());
  return match;
}

}  // namespace detail

namespace {

// A bare page number, or an OCR-misread one; a number with its total does not count.
bool is_edge_page_number_token(const std::string& token) {
  // Kind 1 also covers decorated tokens without blanks, such as "-5-".
  return detail::match_page_number_text(token).kind == 1 || detail::parse_ambiguous_ocr_arabic(token).has_value();
}

std::vector<std::string> ascii_space_tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (const char c : text) {
    if (detail::is_ascii_space(c)) {
      if (!current.empty()) tokens.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is cleared before the next token is
      // gathered.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

}  // namespace

bool has_running_margin_edge_page_number_token(const std::string& text) {
  const std::vector<std::string> tokens = ascii_space_tokens(text);
  if (tokens.size() < 2) return false;
  // "Report 7" passes by its last token, while "Report 3/10" does not, as "3/10" reads as kind 2.
  return is_edge_page_number_token(tokens.front()) || is_edge_page_number_token(tokens.back());
}

}  // namespace morvent::conversion::common
