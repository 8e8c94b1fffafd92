/*
 * Answers from the naming asked last when it repeats, else from a map keyed by the three font
 * names of the style.
 */
#include "docx/maker/docx_family_names.h"

#include <string_view>

#include "font/word_family_name.h"

namespace morvent::conversion::docx {
namespace {

// Each name after its length, so that no two namings share a key whatever bytes they hold.
void append_name(std::string& key, std::string_view name) {
  // "Arial" is written as "5:Arial".
  key.append(std::to_string(name.size())).push_back(':');
  key.append(name);
}

}  // namespace

bool DocxFamilyNames::is_last_asked(const nimbel::common::Style& style) const {
  // The null test matters before the first answer, when a style with three empty names would equal
  // the initial fields.
  return last_answer_ != nullptr && style.font_family == last_family_ && style.source_font_name == last_source_ &&
         style.matched_font_name == last_matched_;
}

const std::string& DocxFamilyNames::of(const nimbel::common::Style& style) {
  if (is_last_asked(style)) return *last_answer_;
  key_.clear();
  append_name(key_, style.font_family);
  append_name(key_, style.source_font_name);
  append_name(key_, style.matched_font_name);
  auto found = names_.find(key_);
  if (found == names_.end()) found = names_.emplace(key_, font::WordFamilyName::of(style)).first;
  last_family_ = style.font_family;
  last_source_ = style.source_font_name;
  last_matched_ = style.matched_font_name;
  // An unordered_map keeps its elements in place as it grows, so this pointer and the returned
  // reference outlast later insertions.
  last_answer_ = &found->second;
  return found->second;
}

}  // namespace morvent::conversion::docx
