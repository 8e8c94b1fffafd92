/*
 * Chooses fonts for a whole document by sorting its spans into keyed groups, resolving a face per
 * group and binding the spans to those faces. Spans are first prepared and cut into runs, since a
 * cut changes which letters a span holds and so its key. Groups of one family and script then
 * elect a representative, whose face the others adopt where it suits them. Later steps find a
 * span's group by computing its key again, so no span stores a link to its group. Spans without
 * letters are bound last on each page, because they borrow faces from neighbours on their row.
 */
#include "docx/line_fitting/document_span_font_plan.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <limits>

#include "analysis/page_layout/text_paint_order.h"
#include "docx/line_fitting/span_row_index.h"
#include "font/font_adjuster.h"
#include "font/font_scanner.h"
#include "font/script_slot_resolver.h"
#include "font/word_width_terms.h"
#include "model/code_point_classes.h"
#include "pdf/pdf_font.h"

namespace morvent::common {
namespace {

using font::FontAdjuster;
using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Marks the language keys whose groups pool their code points. The other language keys end in a
// decimal number, so a test for this ending can't confuse them.
constexpr char kEastAsianSuffix[] = "|ea";
constexpr std::size_t kNoOffer = static_cast<std::size_t>(-1);
// Third state beside 0 (does not lend its face) and 1 (lends it), so that the question is put at
// most once per span.
constexpr int8_t kUnasked = -1;

// The spans of the page in visiting order: its two span lists, then the text objects of its page
// objects, header and footer objects, section columns and floating groups.
void for_each_page_text(Page& page, const std::function<void(std::vector<TextSpan>&)>& visit_spans,
                        const std::function<void(TextObject&)>& visit_text) {
  visit_spans(page.spans);
  visit_spans(page.rotated_spans);
  const auto visit_objects = [&](std::vector<PageObject>& objects) {
    for (PageObject& object : objects) utils::TextPaintOrder::for_each_text_object(object, visit_text);
  };
  visit_objects(page.objects);
  visit_objects(page.header_objects);
  visit_objects(page.footer_objects);
  for (nimbel::common::Section& section : page.sections) {
    for (nimbel::common::Column& column : section.columns) visit_objects(column.objects);
  }
  for (nimbel::common::FatObject& frame : page.fat_objects) visit_objects(frame.members);
}

void for_each_page_span(Page& page, const std::function<void(TextSpan&)>& visit) {
  const auto visit_spans = [&](std::vector<TextSpan>& spans) {
    for (TextSpan& span : spans) visit(span);
  };
  for_each_page_text(page, visit_spans, [&](TextObject& text) {
    for (nimbel::common::TextLine& line : text.lines) visit_spans(line.spans);
  });
}

// 0 without a letter, else 1 + the script of the first letter.
int32_t script_class(const TextSpan& span) {
  // Digits and punctuation before the first letter are passed over, so "12 abc" takes the class of
  // "a".
  for (const Char& c : span.chars) {
    if (is_letter_code_point(c.code_point)) return 1 + static_cast<int32_t>(::utils::classify_codepoint(c.code_point));
  }
  return 0;
}

// Classes lie one above the classifier's own values, so 2 to 5 stand for its values 1 to 4.
bool is_east_asian_class(int32_t script) { return script >= 2 && script <= 5; }

// The bold and italic the source font declares, else the request's.
std::pair<bool, bool> source_style(const font::FontManager& fonts, bool bold, bool italic, const std::string& source) {
  const FontInfo& record = fonts.get_font_info(bold, italic, source);
  if (!record.source_font_identity.empty()) return {record.source_bold, record.source_italic};
  return {bold, italic};
}

// The normalized family with every trailing style word removed.
std::string family_key_of(const std::string& source_family) {
  std::string key = FontAdjuster::normalize_font_name(source_family);
  // One pass may leave another style word at the end, so stripping repeats until the key no longer
  // changes.
  for (std::string shorter = FontAdjuster::extract_font_family(key); shorter != key;
       shorter = FontAdjuster::extract_font_family(key)) {
    key = std::move(shorter);
  }
  return key;
}

std::vector<Char> characters_of(const std::map<uint32_t, Char>& code_points) {
  std::vector<Char> chars;
  chars.reserve(code_points.size());
  for (const auto& [code_point, c] : code_points) chars.push_back(c);
  return chars;
}

nimbel::common::CodePointValues independent_glyphs(const std::map<uint32_t, Char>& code_points) {
  nimbel::common::CodePointValues wanted;
  for (const auto& [code_point, c] : code_points) {
    // Every wanted glyph weighs the same, so one missing glyph is enough to bring the coverage
    // below 1.
    if (::utils::requires_independent_font_glyph(code_point)) wanted.emplace(code_point, 1.0f);
  }
  return wanted;
}

bool has_independent_glyph(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (::utils::requires_independent_font_glyph(c.code_point)) return true;
  }
  return false;
}

// The distinct code points of the span that need a glyph of their own, ascending.
std::vector<uint32_t> independent_glyph_code_points(const TextSpan& span) {
  std::vector<uint32_t> glyphs;
  for (const Char& c : span.chars) {
    if (::utils::requires_independent_font_glyph(c.code_point)) glyphs.push_back(c.code_point);
  }
  std::sort(glyphs.begin(), glyphs.end());
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
  return glyphs;
}

template <typename Integer>
void append_decimal(std::string& out, Integer value) {
  // A 64-bit integer needs at most 20 characters, so the conversion always fits and its error code
  // needs no check.
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The vertical gap of two boxes; not above 0 when they share a row.
float vertical_gap(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  // Boxes at 0 to 10 and 12 to 20 have a gap of 2; if the second starts at 8, the result is -2, an
  // overlap.
  return std::max(a.top - b.bottom, b.top - a.bottom);
}

float horizontal_distance(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  // Boxes that overlap sideways count as distance 0, not as a negative one.
  return std::max({a.left - b.right, b.left - a.right, 0.0f});
}

}  // namespace

DocumentSpanFontPlan::DocumentSpanFontPlan(font::FontManager& fonts, const FontInfo* ocr_document_face,
                                           bool final_plan)
    : binder_(fonts, ocr_document_face, final_plan) {}

std::string DocumentSpanFontPlan::span_group_key(const TextSpan& span, const font::FontManager& fonts) {
  const std::string& source = span.source_font_identity;
  if (source.empty()) return {};
  const auto [bold, italic] = source_style(fonts, span.style.bold, span.style.italic, source);
  const int32_t script = script_class(span);
  std::string key;
  key.reserve(source.size() + 16);
  // The length in front keeps keys distinct even if an identity itself contains "|" or digits.
  // Identity "AB", bold, not italic, class 2 gives "2:AB|1|0|2".
  append_decimal(key, source.size());
  key += ':';
  key += source;
  key += bold ? "|1" : "|0";
  key += italic ? "|1|" : "|0|";
  append_decimal(key, script);
  if (script != 0) return key;
  // Without letters the symbols decide which face will do, so they split the groups. The list is
  // sorted and free of duplicates, so the order and repetition of symbols in a span make no
  // difference.
  for (uint32_t code_point : independent_glyph_code_points(span)) {
    key += '|';
    append_decimal(key, code_point);
  }
  return key;
}

std::string DocumentSpanFontPlan::language_group_key(const std::string& group_key, const FontResolutionGroup& group) {
  // The whole group key goes in, so a letterless group shares its language key with no other group
  // and becomes its own representative.
  if (group.script_class == 0) return group.family_key + "|neutral|" + group_key;
  if (is_east_asian_class(group.script_class)) return group.family_key + kEastAsianSuffix;
  return group.family_key + "|" + std::to_string(group.script_class);
}

bool DocumentSpanFontPlan::run(std::vector<Page>& pages) {
  // All pages are prepared before any span is grouped, and all are grouped before a face is
  // resolved, so each face is chosen for every code point its group uses in the document.
  for (Page& page : pages) prepare_page(page);
  for (Page& page : pages) for_each_page_span(page, [this](TextSpan& span) { collect_span_into_group(span); });
  resolve_group_faces();
  choose_representatives();
  resolve_east_asian_unions();
  unify_group_faces();
  for (Page& page : pages) bind_page(page);
  // Languages are recorded only for East Asian unions that needed a lookup of their own; without
  // one, the extra walk over the spans is skipped.
  if (!languages_.empty()) {
    for (Page& page : pages) for_each_page_span(page, [this](TextSpan& span) { stamp_group_language(span); });
  }
  return binder_.succeeded();
}

void DocumentSpanFontPlan::prepare_span(TextSpan& span, bool latin_line, bool reset_symbol_only_plans) {
  if (latin_line) {
    span.style.language = nimbel::common::FontLanguage::kLatin;
    if (reset_symbol_only_plans && !span_has_letter(span)) span.font_plan = {};
    SpanFontBinder::apply_ocr_latin_default_family(span);
  } else {
    binder_.bind_ocr_document_face(span);
  }
}

void DocumentSpanFontPlan::prepare_span_runs(std::vector<TextSpan>& spans, bool latin_line,
                                             bool reset_symbol_only_plans) {
  // Most spans are one run: they stay in place, and the list is rebuilt only from the first span
  // that is cut.
  std::vector<TextSpan> runs;
  bool cut = false;
  for (std::size_t index = 0; index < spans.size(); ++index) {
    prepare_span(spans[index], latin_line, reset_symbol_only_plans);
    std::vector<TextSpan> pieces = font::ScriptSlotResolver::cut_metric_runs(spans[index]);
    // An empty result means the span is a single run and stays whole. Once an earlier span was
    // cut, it must still move to the new list to keep its place.
    if (pieces.empty()) {
      if (cut) runs.push_back(std::move(spans[index]));
      continue;
    }
    // The first cut brings over the untouched spans before it. With A, B, C and B cut in two, A
    // moves at index 1, then B1 and B2 follow, and C is added on the next turn.
    if (!cut) {
      cut = true;
      runs.reserve(spans.size() + pieces.size());
      std::move(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(index), std::back_inserter(runs));
    }
    std::move(pieces.begin(), pieces.end(), std::back_inserter(runs));
  }
  // Replacing the list invalidates pointers to its spans, so span addresses may be collected only
  // after this step.
  if (cut) spans = std::move(runs);
}

void DocumentSpanFontPlan::prepare_page(Page& page) {
  for_each_page_text(
      page, [this](std::vector<TextSpan>& spans) { prepare_span_runs(spans, false, false); },
      [this](TextObject& text) {
        // The Latin test looks at a whole line, so it must run before the line's spans are cut.
        // Spans outside text objects have no line and are passed as not Latin.
        for (nimbel::common::TextLine& line : text.lines) {
          prepare_span_runs(line.spans, FontAdjuster::is_latin_only_ocr_text_line(line), false);
        }
      });
}

void DocumentSpanFontPlan::collect_span_into_group(const TextSpan& span) {
  const std::string key = span_group_key(span, binder_.fonts());
  if (key.empty()) return;
  auto [entry, added] = groups_.try_emplace(key);
  FontResolutionGroup& group = entry->second;
  // The first span met fixes the group's request and family; later spans only add code points.
  if (added) {
    group.source_font_identity = span.source_font_identity;
    group.script_class = script_class(span);
    group.request = SpanFontBinder::style_request(span.style);
    const FontInfo& record = binder_.fonts().get_font_info(group.request, group.source_font_identity);
    group.family_key = family_key_of(record.source_font_name);
  }
  for (const Char& c : span.chars) {
    if (font::is_line_control(c.code_point)) continue;
    // Frequent low code points are answered by one bit instead of a map search: the second "e"
    // (101) stops here, while 0x4E00 goes straight to the map. Both paths keep the first character
    // met.
    if (c.code_point < group.latin1_met.size()) {
      if (group.latin1_met.test(c.code_point)) continue;
      group.latin1_met.set(c.code_point);
    }
    group.code_points.try_emplace(c.code_point, c);
  }
}

void DocumentSpanFontPlan::resolve_group_faces() {
  for (auto& [key, group] : groups_) {
    // A group that holds nothing but line controls has no characters to resolve a face for, so it
    // is left without one.
    if (group.code_points.empty()) continue;
    group.resolved = binder_.fonts().resolve_font_for_run(group.request, group.source_font_identity,
                                                          characters_of(group.code_points), nullptr);
  }
}

void DocumentSpanFontPlan::choose_representatives() {
  for (const auto& [key, group] : groups_) {
    // Only a group with a family and a resolved face can stand for others. One left out here can
    // still adopt its family's face in unify_group_faces.
    if (group.family_key.empty() || group.resolved.path.empty()) continue;
    const std::string language_key = language_group_key(key, group);
    const auto entry = representatives_.find(language_key);
    if (entry == representatives_.end()) {
      // The group with the most distinct code points wins. The comparison is strict, so with sizes
      // 40, 90 and 90 the first 90 in key order stays.
      representatives_.emplace(language_key, key);
    } else if (groups_.at(entry->second).code_points.size() < group.code_points.size()) {
      entry->second = key;
    }
    if (language_key.ends_with(kEastAsianSuffix)) {
      auto& code_points = east_asian_unions_[language_key];
      for (const auto& [code_point, c] : group.code_points) code_points.try_emplace(code_point, c);
    }
  }
}

void DocumentSpanFontPlan::resolve_east_asian_unions() {
  font::FontManager& fonts = binder_.fonts();
  for (const auto& [language_key, group_key] : representatives_) {
    const auto code_points = east_asian_unions_.find(language_key);
    FontResolutionGroup& representative = groups_.at(group_key);
    // The union contains the representative's own set, so equal sizes mean equal sets and its face
    // was already resolved for all of them. With 300 of its own and 50 more from other groups, 350
    // > 300 asks for a new face.
    if (code_points == east_asian_unions_.end() || code_points->second.size() <= representative.code_points.size()) {
      continue;
    }
    const std::vector<Char> chars = characters_of(code_points->second);
    const FontInfo& record = fonts.get_font_info(representative.request, representative.source_font_identity);
    nimbel::common::CodePointValues counts = record.code_point_counts;
    // If the source font has no counts, the union's code points stand in with a count of 0, so the
    // detector still sees which ones occur.
    if (counts.empty()) {
      for (const auto& [code_point, c] : code_points->second) counts.emplace(code_point, 0.0f);
    }
    languages_[language_key] = fonts.adjuster().detect_language(counts, record);
    FontInfo resolved =
        fonts.resolve_font_for_run(representative.request, representative.source_font_identity, chars, nullptr);
    // If no face is found for the union, the representative keeps the one resolved for its own
    // characters. The language noted above stays in either case.
    if (!resolved.path.empty()) representative.resolved = std::move(resolved);
  }
}

void DocumentSpanFontPlan::unify_group_faces() {
  const font::FontManager& fonts = binder_.fonts();
  for (auto& [key, group] : groups_) {
    if (group.family_key.empty()) continue;
    const std::string language_key = language_group_key(key, group);
    const auto entry = representatives_.find(language_key);
    if (entry == representatives_.end()) continue;
    const FontInfo& representative = groups_.at(entry->second).resolved;
    FontInfo wanted = group.request;
    std::tie(wanted.bold, wanted.italic) =
        source_style(fonts, group.request.bold, group.request.italic, group.source_font_identity);
    const FontInfo& candidate = fonts.get_font_info(wanted, representative.normalized_family);
    // The representative may differ in weight or slant, so a face of its family in this group's
    // own style is preferred. A bold group behind a regular representative takes the family's bold
    // face if the lookup returns exactly that, else the regular one.
    const bool styled = !candidate.path.empty() && candidate.bold == wanted.bold && candidate.italic == wanted.italic;
    const FontInfo& adopted = styled ? candidate : representative;
    if (adopted.path.empty()) continue;
    const nimbel::common::CodePointValues glyphs = independent_glyphs(group.code_points);
    // A shared face that lacks even one of the group's symbols is refused, and the group keeps
    // what it resolved itself. Without such symbols the test is skipped.
    if (!glyphs.empty() && base::FontScanner::compute_glyph_coverage(adopted, glyphs) < 1.0f) continue;
    // A copy is needed: the language must not be written into the shared record, and for the
    // representative itself the adopted face can be the very object assigned below.
    FontInfo face = adopted;
    if (const auto language = languages_.find(language_key); language != languages_.end()) {
      face.language = language->second;
    }
    group.resolved = std::move(face);
  }
}

const FontInfo* DocumentSpanFontPlan::group_face(const TextSpan& span) const {
  const std::string key = span_group_key(span, binder_.fonts());
  if (key.empty()) return nullptr;
  const auto group = groups_.find(key);
  // The pointer leads into a map node, which stays in place while spans are bound, since binding
  // adds no groups.
  return group == groups_.end() || group->second.resolved.path.empty() ? nullptr : &group->second.resolved;
}

const FontInfo* DocumentSpanFontPlan::cached_face(const TextSpan& span, SpanFaceCache& cache) const {
  // A null answer is stored too, so a span without a face is not asked again. The key is the
  // span's address, and the entry goes stale once that span is bound.
  const auto [entry, added] = cache.try_emplace(&span, nullptr);
  if (added) entry->second = binder_.span_plan_face(span);
  return entry->second;
}

void DocumentSpanFontPlan::bind_page(Page& page) {
  for (std::vector<TextSpan>* spans : {&page.spans, &page.rotated_spans}) {
    for (TextSpan& span : *spans) binder_.bind_span_font(span, group_face(span), span_has_letter(span), false);
  }
  const auto skip_spans = [](std::vector<TextSpan>&) {};
  // The loose spans were bound just above, so this walk skips them and handles text objects only.
  for_each_page_text(page, skip_spans, [this](TextObject& text) { bind_text_object_lines(text, true); });
  std::vector<TextSpan*> spans;
  // Pointers are gathered only now, when the line pass is done, and they must stay valid until the
  // symbol pass ends.
  for_each_page_span(page, [&spans](TextSpan& span) { spans.push_back(&span); });
  SpanFaceCache cache;
  bind_symbol_only_spans(spans, cache);
}

void DocumentSpanFontPlan::bind_symbol_only_spans(const std::vector<TextSpan*>& spans, SpanFaceCache& cache) {
  // The spans that may lend their face. Whether one does (it has a face that shows it) is asked
  // when a span beside it looks for a donor, and at the latest just before it is bound itself,
  // so every answer is the one its state before this pass gives.
  std::vector<TextSpan*> offers;
  std::vector<std::size_t> offer_of(spans.size(), kNoOffer);
  for (std::size_t position = 0; position < spans.size(); ++position) {
    // Maps a span's position to its place among the offers: if only spans 1 and 3 of four qualify,
    // their entries are 0 and 1 and the others stay kNoOffer.
    const TextSpan& span = *spans[position];
    if (!has_independent_glyph(span) || span.style.font_family.empty()) continue;
    offer_of[position] = offers.size();
    offers.push_back(spans[position]);
  }
  std::vector<nimbel::common::Rect> offer_boxes;
  offer_boxes.reserve(offers.size());
  // Boxes keep the order of the offers, so an index from the row lookup can be used directly in
  // offers and lends.
  for (const TextSpan* offer : offers) offer_boxes.push_back(offer->rect);
  const SpanRowIndex offer_rows(offer_boxes);
  std::vector<int8_t> lends(offers.size(), kUnasked);
  const auto lends_face = [&](std::size_t index) {
    if (lends[index] == kUnasked) {
      const FontInfo* face = cached_face(*offers[index], cache);
      lends[index] = face != nullptr && font_covers_span(*face, *offers[index]) ? 1 : 0;
    }
    return lends[index] == 1;
  };
  std::vector<std::size_t> nearby;
  for (std::size_t position = 0; position < spans.size(); ++position) {
    TextSpan* span = spans[position];
    if (span_has_letter(*span)) continue;
    // Binding below changes this span, so its own answer is fixed first; a later neighbour would
    // otherwise judge it by its new face.
    if (offer_of[position] != kNoOffer && span->rect.valid()) lends_face(offer_of[position]);
    const FontInfo* found = nullptr;
    const TextSpan* donor = nullptr;
    // Without a valid box no distance can be measured, so the span may only keep its own face, and
    // only if that face shows all of it.
    if (!span->rect.valid()) {
      const FontInfo* own = span->style.font_family.empty() ? nullptr : cached_face(*span, cache);
      if (own != nullptr && font_covers_span(*own, *span)) found = own;
    } else {
      float best = std::numeric_limits<float>::infinity();
      offer_rows.candidates(span->rect, nearby);
      for (const std::size_t index : nearby) {
        TextSpan* other = offers[index];
        // The row lookup yields candidates, so the exact test is repeated here. Boxes that only
        // touch have a gap of 0 and still share a row.
        if (other == span || !other->rect.valid() || vertical_gap(other->rect, span->rect) > 0.0f) continue;
        if (!lends_face(index)) continue;
        const FontInfo* face = cached_face(*other, cache);
        if (face == nullptr) continue;
        const float distance = horizontal_distance(other->rect, span->rect);
        // The nearest donor wins, and at equal distance the lower family name, so the choice does
        // not hang on the order of candidates. Distances 9 and 4 pick the 4; two at 4 with
        // families "a" and "b" pick "a".
        if (donor == nullptr || distance < best ||
            (distance == best && face->normalized_family < found->normalized_family)) {
          best = distance;
          found = face;
          donor = other;
        }
      }
    }
    std::optional<FontInfo> offered;
    // The copy keeps the chosen face unchanged while the binder rewrites the span.
    if (found != nullptr) offered = *found;
    if (donor != nullptr) {
      // The span takes the donor's weight and slant along with its face, so style and face stay in
      // step.
      span->style.bold = donor->style.bold;
      span->style.italic = donor->style.italic;
    }
    // The group face is the fallback when nothing was found. In that case no donor has altered the
    // style, so the key is still built from the span's own.
    const FontInfo* face = offered ? &*offered : group_face(*span);
    binder_.bind_span_font(*span, face, true, latin_line_spans_.contains(span));
    // Drops the face read before binding, so a later neighbour that borrows from this span gets
    // the one just bound.
    cache.erase(span);
  }
}

void DocumentSpanFontPlan::stamp_group_language(TextSpan& span) const {
  const std::string key = span_group_key(span, binder_.fonts());
  if (key.empty()) return;
  const auto group = groups_.find(key);
  if (group == groups_.end()) return;
  const auto language = languages_.find(language_group_key(key, group->second));
  // Groups without a detected language leave the span's language as it is.
  if (language != languages_.end()) span.style.language = language->second;
}

}  // namespace morvent::common
