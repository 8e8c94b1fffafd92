#pragma once

#include <string_view>
#include <vector>

// The character tables of numbering counters, each built once on first use. Entries are
// single UTF-8 characters in counting order.
namespace morvent::utils {

using CharTable = std::vector<std::string_view>;

// The text cut into UTF-8 characters by their first bytes (the last one may be cut short).
CharTable splitUtf8Chars(std::string_view text);

bool tableHas(const CharTable& table, std::string_view c);

const CharTable& circledNumbers();           // ① .. ⑳
const CharTable& parenthesisedIdeographs();  // ㈠ .. ㈩
const CharTable& chineseDigits();            // 零 〇 一 .. 九, then the financial forms
const CharTable& chineseUnits();             // 十 拾 百 佰 千 仟
const CharTable& financialNumerals();
const CharTable& arabicAlphaOrder();
const CharTable& ganadaSyllables();
const CharTable& chosungJamo();
const CharTable& hebrewLetters();            // without final forms
const CharTable& russianLower();             // а .. я without ё
const CharTable& russianUpper();             // А .. Я without Ё

}  // namespace morvent::utils
