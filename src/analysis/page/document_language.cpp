/*
 * Picks a document's language by letting its characters vote. The collectors walk the pages down
 * to single text objects, and each code point passes through one voting function into a shared
 * tally. The tally also remembers whether the last character was Latin, so the order in which
 * characters arrive matters. The resolver then takes the language with the most votes and prefers
 * the caller's default on a tie.
 */
#include "analysis/page/document_language.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "model/code_point_classes.h"
#include "model/utf8.h"

namespace morvent::utils {
namespace {

using nimbel::common::FontLanguage;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Counts are keyed by the language's numeric value, which also settles ties. The flag carries over
// from one character to the next and from span to span.
struct LanguageTally {
  std::map<int, int64_t> counts;
  bool last_was_latin = false;
};

bool is_cjk(FontLanguage language) {
  return language == FontLanguage::kSimplifiedChinese || language == FontLanguage::kTraditionalChinese ||
         language == FontLanguage::kKorean || language == FontLanguage::kJapanese;
}

// Han characters are shared by several languages, so other signs decide. An OCR span follows a CJK
// default before its own style; other spans trust their style first. Simplified Chinese is the
// last resort.
FontLanguage han_language(const TextSpan& span, FontLanguage default_language) {
  if (span.is_ocr && is_cjk(default_language)) return default_language;
  if (is_cjk(span.style.language)) return span.style.language;
  if (is_cjk(default_language)) return default_language;
  return FontLanguage::kSimplifiedChinese;
}

void vote(unsigned int code_point, const TextSpan& span, FontLanguage default_language, LanguageTally& tally) {
  const ::utils::Script script = ::utils::classify_codepoint(code_point);
  // Returning before the flag is touched keeps a word with combining accents in one Latin run.
  if (script == ::utils::Script::kCombining) return;
  const bool previous_latin = tally.last_was_latin;
  tally.last_was_latin = script == ::utils::Script::kLatin;
  FontLanguage language;
  switch (script) {
    case ::utils::Script::kLatin:
      // A run of Latin letters gets one vote, while the other scripts vote per character: a
      // five-letter word counts 1, five Han characters count 5. Otherwise a few Latin words would
      // outweigh a line of Han text.
      if (previous_latin) return;
      language = FontLanguage::kLatin;
      break;
    case ::utils::Script::kKana:
      language = FontLanguage::kJapanese;
      break;
    case ::utils::Script::kHangul:
      language = FontLanguage::kKorean;
      break;
    case ::utils::Script::kThai:
      language = FontLanguage::kThai;
      break;
    case ::utils::Script::kHan:
      language = han_language(span, default_language);
      break;
    default:
      // Characters of other scripts cast no vote, but they have already ended the Latin run, so
      // the next Latin letter votes again.
      return;
  }
  ++tally.counts[static_cast<int>(language)];
}

void collect_text_language(const TextObject& text, FontLanguage default_language, LanguageTally& tally) {
  for (const auto& line : text.lines) {
    // Each line starts a new run, so a line opening with a Latin letter gets a vote even after a
    // line that ended in one. Spans do not reset the flag, and a word split over two spans counts
    // once.
    tally.last_was_latin = false;
    for (const TextSpan& span : line.spans) {
      // Glyphs take precedence over the span's text; reading both would count the same characters
      // twice.
      if (!span.chars.empty()) {
        for (const auto& c : span.chars) vote(c.code_point, span, default_language, tally);
        continue;
      }
      for (std::size_t pos = 0; pos < span.text.size();) {
        vote(utf8::decode_next(span.text, &pos), span, default_language, tally);
      }
    }
  }
}

void collect_texts(const std::vector<TextObject>& texts, FontLanguage default_language, LanguageTally& tally) {
  for (const TextObject& text : texts) collect_text_language(text, default_language, tally);
}

void collect_table(const nimbel::common::TableObject& table, FontLanguage default_language, LanguageTally& tally) {
  bool any_cell = false;
  for (const auto& row : table.cell_texts) {
    any_cell = any_cell || !row.empty();
    collect_texts(row, default_language, tally);
  }
  // The caption is read only when no row has a cell. Cells that exist but hold no text still keep
  // it out.
  if (!any_cell) collect_text_language(table.caption, default_language, tally);
}

// The body stands in only when there are no item objects, while the item groups are read in both
// cases.
void collect_list(const nimbel::common::ListObject& list, FontLanguage default_language, LanguageTally& tally) {
  if (list.item_objects.empty()) {
    collect_text_language(list.body, default_language, tally);
  } else {
    collect_texts(list.item_objects, default_language, tally);
  }
  for (const auto& group : list.item_groups) collect_texts(group, default_language, tally);
}

void collect_catalogue(const nimbel::common::CatalogueObject& catalogue, FontLanguage default_language,
                       LanguageTally& tally) {
  // The heading votes only for a catalogue without entries.
  if (catalogue.entries.empty()) collect_text_language(catalogue.heading, default_language, tally);
  for (const auto& entry : catalogue.entries) collect_text_language(entry.text, default_language, tally);
}

void collect_page_objects_language(const std::vector<PageObject>& objects, FontLanguage default_language,
                                   LanguageTally& tally) {
  for (const PageObject& object : objects) {
    if (const auto* text = object.get_text()) {
      collect_text_language(*text, default_language, tally);
    } else if (const auto* table = object.get_table()) {
      collect_table(*table, default_language, tally);
    } else if (const auto* list = object.get_list()) {
      collect_list(*list, default_language, tally);
    } else if (const auto* catalogue = object.get_catalogue()) {
      collect_catalogue(*catalogue, default_language, tally);
    }
  }
}

// Headers, footers and floating groups vote with the same weight as body text.
void collect_page_language(const nimbel::common::Page& page, FontLanguage default_language, LanguageTally& tally) {
  collect_page_objects_language(page.objects, default_language, tally);
  collect_page_objects_language(page.header_objects, default_language, tally);
  collect_page_objects_language(page.footer_objects, default_language, tally);
  for (const auto& fat : page.fat_objects) collect_page_objects_language(fat.members, default_language, tally);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) collect_page_objects_language(column.objects, default_language, tally);
  }
}

}  // namespace

FontLanguage DocumentLanguage::resolve_document_text_language(const std::vector<nimbel::common::Page>& pages,
                                                              FontLanguage default_language, bool* has_text) {
  // Latin votes are stored under kLatin, so a kLatinLike default has to be mapped to it or the tie
  // check below could not find its votes.
  const FontLanguage working =
      default_language == FontLanguage::kLatinLike ? FontLanguage::kLatin : default_language;
  LanguageTally tally;
  for (const auto& page : pages) collect_page_language(page, working, tally);
  int64_t most = 0;
  for (const auto& [language, count] : tally.counts) most = std::max(most, count);
  // The flag means that some character voted: text made up only of characters without a vote
  // leaves it false, and the default is returned.
  if (has_text != nullptr) *has_text = most > 0;
  if (most == 0) return working;
  const auto own = tally.counts.find(static_cast<int>(working));
  // The default wins when it shares the top count, so 40 votes each for it and another language
  // give the default.
  if (own != tally.counts.end() && own->second == most) return working;
  // The map is ordered: the first language with the top count is the smallest value.
  for (const auto& [language, count] : tally.counts) {
    if (count == most) return static_cast<FontLanguage>(language);
  }
  return working;
}

}  // namespace morvent::utils
