/*
 * Cuts one string literal per counter into single characters and keeps the result as a table. Each
 * table is a function-local static, built on the first call and shared by reference afterwards.
 * Its entries are views into the literal, which lives as long as the program, so they stay valid
 * without copies.
 */
#include "analysis/lists/counter_tables.h"

#include <algorithm>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {

// The views point into `text`, so it must outlive the table. Two circled digits, six bytes, give
// two entries of three bytes each; empty text gives an empty table.
CharTable splitUtf8Chars(std::string_view text) {
  CharTable chars;
  for (std::size_t i = 0; i < text.size();) {
    chars.push_back(utf8CharAt(text, i));
    i += chars.back().size();
  }
  return chars;
}

// Compares whole characters in a linear scan, so part of a character's bytes does not match.
bool tableHas(const CharTable& table, std::string_view c) {
  return std::find(table.begin(), table.end(), c) != table.end();
}

const CharTable& circledNumbers() {
  // The number is the index plus one, from 1 at index 0 to 20 at index 19.
  static const CharTable kTable = splitUtf8Chars("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
  return kTable;
}

const CharTable& parenthesisedIdeographs() {
  static const CharTable kTable = splitUtf8Chars("㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩");
  return kTable;
}

const CharTable& chineseDigits() {
  // An index here is not the digit's value: zero has two forms, so 一 sits at index 2, and some
  // later digits also have two forms.
  static const CharTable kTable = splitUtf8Chars("零〇一二三四五六七八九壹贰貳叁參肆伍陆陸柒捌玖");
  return kTable;
}

const CharTable& chineseUnits() {
  static const CharTable kTable = splitUtf8Chars("十拾百佰千仟");
  return kTable;
}

const CharTable& financialNumerals() {
  static const CharTable kTable = splitUtf8Chars("壹贰貳叁參肆伍陆陸柒捌玖拾佰仟");
  return kTable;
}

const CharTable& arabicAlphaOrder() {
  static const CharTable kTable = splitUtf8Chars("ابتثجحخدذرزسشصضطظعغفقكلمنهوي");
  return kTable;
}

const CharTable& ganadaSyllables() {
  static const CharTable kTable = splitUtf8Chars("가나다라마바사아자차카타파하");
  return kTable;
}

const CharTable& chosungJamo() {
  static const CharTable kTable = splitUtf8Chars("ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ");
  return kTable;
}

const CharTable& hebrewLetters() {
  static const CharTable kTable = splitUtf8Chars("אבגדהוזחטיכלמנסעפצקרשת");
  return kTable;
}

const CharTable& russianLower() {
  static const CharTable kTable = splitUtf8Chars("абвгдежзийклмнопрстуфхцчшщъыьэюя");
  return kTable;
}

const CharTable& russianUpper() {
  static const CharTable kTable = splitUtf8Chars("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  return kTable;
}

}  // namespace morvent::utils
