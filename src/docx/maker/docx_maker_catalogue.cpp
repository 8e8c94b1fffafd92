/*
 * Writes a table of contents as document paragraphs, one for each catalogue entry. Both
 * make_catalogue overloads choose where the entries go and hand over to write_catalogue_entries,
 * which settles the level styles first and then writes the entries in order. An entry with a page
 * number becomes a menu paragraph with layout, leader, tab position, title and page label; one
 * without becomes an ordinary paragraph. The set settled_toc_levels_ is shared by the style and
 * entry steps and outlives a single catalogue, so whichever step reaches a level first decides its
 * style.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "docx/maker/catalogue_number_gap.h"
#include "docx/maker/catalogue_title_parts.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_text.h"
#include "docx/model/emu_rect.h"
#include "docx/model/menu_paragraph.h"
#include "docx/model/table_of_contentsdt.h"
#include "font/word_family_name.h"
#include "model/utf8.h"

namespace morvent::conversion::docx {

namespace {

using CatalogueBody = nimbel::common::CatalogueObject::CatalogueBody;
using nimbel::common::TextObject;
using razizov::model::MenuParagraph;
using razizov::model::Paragraph;

constexpr int kFirstTocLevel = 1;
constexpr int kLastTocLevel = 9;

bool is_toc_level(int level) { return level >= kFirstTocLevel && level <= kLastTocLevel; }

std::string toc_style_id(int level) { return "TOC" + std::to_string(level); }

// Rounds to the nearest twentieth of a point, where a bare cast would truncate: 10.03 points is
// 200.6 and gives 201.
int twips(float points) { return static_cast<int>(std::lround(points * 20.0f)); }

// The container an entry goes to: a content control, a text frame or the body.
struct EntrySink {
  // The control wins over the frame when both are set, and with neither the entry goes to the
  // body. Both append methods must keep the same precedence, or entries of one catalogue would
  // land in different containers.
  razizov::model::Doc& doc;
  razizov::model::TableOfContentSDT* control = nullptr;
  razizov::model::TextFrame* frame = nullptr;

  Paragraph& paragraph() const {
    if (control != nullptr) return control->appendParagraph();
    return frame != nullptr ? frame->appendParagraph() : doc.appendParagraph();
  }
  MenuParagraph& entry(const std::string& anchor) const {
    if (control != nullptr) return control->appendMenuParagraph(anchor);
    return frame != nullptr ? frame->appendMenuParagraph(anchor) : doc.appendMenuParagraph(anchor);
  }
};

// Either form is enough: page number 0 counts, and so does a label such as "iv" with a negative
// page_number. When this holds and page_text is empty, page_number is therefore at least 0, which
// fill_catalogue_entry relies on when it prints the number.
bool has_page_number(const CatalogueBody& entry) { return entry.page_number >= 0 || !entry.page_text.empty(); }

// The paragraph geometry of the entry's text object.
void apply_docx_menu_paragraph_layout(MenuParagraph& entry, const TextObject& text) {
  razizov::model::ParagraphStyle& style = entry.style;
  style.autoSpaceDE = text.auto_space_de;
  style.autoSpaceDN = text.auto_space_dn;
  style.jc = static_cast<std::int32_t>(text.horizontal_alignment);
  style.spacingBefore = twips(text.space_before);
  style.spacingAfter = twips(text.space_after);
  style.indentLeft = twips(text.left_indent);
  style.indentRight = twips(text.right_indent);
  // A spacing the layout never measured would write a zero line height and hide the entry.
  if (!(text.line_spacing > 0.0f)) return;
  // A multiple is counted in 240ths of a line, so 1.5 gives 360 under "auto"; an exact spacing is
  // in twips, so 14 points gives 280 under "exact". The rule and the value must change together,
  // since the rule decides the unit in which the value is read.
  switch (text.line_spacing_type) {
    case nimbel::common::TextLineSpacingType::kMultiple:
    case nimbel::common::TextLineSpacingType::kSingle:
      style.lineRule = "auto";
      style.line = static_cast<std::int32_t>(std::llround(text.line_spacing * 240.0f));
      break;
    case nimbel::common::TextLineSpacingType::kExact:
      style.lineRule = "exact";
      style.line = twips(text.line_spacing);
      break;
  }
}

// Code points that cannot be encoded become U+FFFD.
std::string to_utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) utils::utf8::append(out, static_cast<char32_t>(c));
  return out;
}

// The first line's spans: title spans, then the page number.
const std::vector<nimbel::common::TextSpan>& first_line_spans(const CatalogueBody& entry) {
  // Requires at least one line; fill_catalogue_entry returns before the title is written when
  // there is none.
  return entry.text.lines.front().spans;
}

// A single threshold, not a script lookup: U+4E2D counts as ideographic, U+00E9 does not, and
// everything above the threshold counts too.
bool is_ideographic(std::uint32_t code_point) { return code_point >= 0x2E80; }

// A title wrapped between two words takes a space where the line ends; East Asian text and a
// line that already ends in a blank take none.
bool needs_wrap_space(const nimbel::common::TextLine& line, const nimbel::common::TextLine& next) {
  if (line.spans.empty() || line.spans.back().chars.empty() || next.spans.empty() || next.spans.front().chars.empty()) {
    return false;
  }
  const std::uint32_t last = line.spans.back().chars.back().code_point;
  const std::uint32_t first = next.spans.front().chars.front().code_point;
  // One ideographic side is enough to suppress the space, so a Latin word wrapped before a Chinese
  // one is joined without it.
  return last != ' ' && last != 0xA0 && !is_ideographic(last) && !is_ideographic(first);
}

// Where the page label starts, from the paragraph's left edge as its indent counts it: the stop
// that the tab stops of the other entries give, for an entry whose gap before its label was too
// narrow to give one.
std::optional<float> page_label_stop(const CatalogueBody& entry) {
  if (entry.text.lines.empty() || entry.page_text.empty()) return std::nullopt;
  std::vector<const nimbel::common::Char*> chars;
  for (const auto& span : entry.text.lines.back().spans) {
    for (const auto& c : span.chars) chars.push_back(&c);
  }
  const auto& first = entry.text.lines.front().spans;
  // There must be characters left over before the label, or the index below would not point past a
  // title. With 30 characters on the last line and the label "12", the label starts at chars[28].
  if (chars.size() <= entry.page_text.size() || first.empty() || first.front().chars.empty()) return std::nullopt;
  const nimbel::common::Rect& start = first.front().chars.front().box;
  const nimbel::common::Rect& label = chars[chars.size() - entry.page_text.size()]->box;
  if (!start.valid() || !label.valid()) return std::nullopt;
  // The boxes give page positions, so the first character's left edge is subtracted and the indent
  // added back. With an indent of 20, a title starting at 90 and a label at 500, the stop is 430
  // points. A result of zero or less gives no stop.
  const float stop = entry.text.left_indent + label.left - start.left;
  return stop > 0.0f ? std::optional<float>(stop) : std::nullopt;
}

// The span that carries the page number: the last one of the last line.
const nimbel::common::TextSpan* page_number_span(const CatalogueBody& entry) {
  const auto& spans = entry.text.lines.back().spans;
  return spans.empty() ? nullptr : &spans.back();
}

}  // namespace

void DocxMaker::make_catalogue(nimbel::common::CatalogueObject* catalogue) {
  if (catalogue == nullptr || catalogue->entries.empty()) return;
  razizov::model::TableOfContentSDT* control = nullptr;
  // Only a catalogue with one of these flags gets a content control; otherwise the null control
  // sends its entries to the body.
  if (catalogue->catalogue_flag_a || catalogue->catalogue_flag_b) control = &doc_.appendTableOfContentSDT();
  write_catalogue_entries(*catalogue, control, nullptr);
  current_paragraph_ = nullptr;
}

void DocxMaker::make_catalogue(const nimbel::common::FatObject& fat, nimbel::common::CatalogueObject* catalogue) {
  if (catalogue == nullptr || catalogue->entries.empty()) return;
  // Any value but 1 opens a new frame at the catalogue's rectangle and remembers it in
  // single_column_fat_frame_. With 1 the entries go on in the frame already held there.
  if (fat.group_value != 1) {
    single_column_fat_frame_ = &append_text_frame(text_frame_anchor(), emu_rect(catalogue->rect), false, "", "", false);
  }
  write_catalogue_entries(*catalogue, nullptr, single_column_fat_frame_);
}

void DocxMaker::write_catalogue_entries(const nimbel::common::CatalogueObject& catalogue,
                                        razizov::model::TableOfContentSDT* control, razizov::model::TextFrame* frame) {
  const EntrySink sink{doc_, control, frame};
  // Must run before the entries: fill_catalogue_entry calls ensureTocStyle for a level not yet
  // settled, and a level settled that way is skipped here afterwards.
  apply_catalogue_level_styles(catalogue);
  for (const CatalogueBody& entry : catalogue.entries) {
    if (!has_page_number(entry)) {
      Paragraph& paragraph = sink.paragraph();
      reset_paragraph_format(paragraph);
      set_paragraph_style(paragraph, entry.text);
      set_paragraph_text(paragraph, entry.text, true);
    } else {
      MenuParagraph& paragraph = sink.entry(entry.anchor);
      if (is_toc_level(entry.level)) fill_catalogue_entry(paragraph, entry);
    }
  }
}

void DocxMaker::fill_catalogue_entry(MenuParagraph& paragraph, const CatalogueBody& entry) {
  // The insertion succeeds only the first time a level is seen, so a style written from the
  // catalogue's own level data is not touched again.
  if (settled_toc_levels_.insert(entry.level).second) doc_.ensureTocStyle(entry.level);
  paragraph.style.styleId = toc_style_id(entry.level);
  // When several entries share an anchor, the last one written sets its level.
  if (!entry.anchor.empty()) bookmark_outline_levels_[entry.anchor] = entry.level;
  apply_docx_menu_paragraph_layout(paragraph, entry.text);
  // An entry printed without a leader of a known kind gets none.
  if (entry.leader_kind >= 0 && entry.leader_kind <= 4) {
    paragraph.leader = static_cast<nimbel::common::CatalogueTabType>(entry.leader_kind);
  }
  razizov::model::RunStyle& tab = paragraph.tabRunStyle;
  tab.ascii = tab.eastAsia = tab.hAnsi = tab.cs = "Arial";
  tab.hint = "default";
  // The entry's own last tab stop comes first and the measured label position is only the
  // fallback. If neither exists, tabPosition keeps its initial value.
  if (!entry.text.tab_stops.empty()) {
    paragraph.tabPosition = twips(*entry.text.tab_stops.rbegin());
  } else if (const std::optional<float> stop = page_label_stop(entry)) {
    paragraph.tabPosition = twips(*stop);
  }
  const std::string page = entry.page_text.empty() ? std::to_string(entry.page_number) : to_utf8(entry.page_text);
  // The title and the number's style are both read from the text lines, and front() or back() on
  // an empty vector is undefined, so this return has to stay ahead of them.
  if (entry.text.lines.empty()) {
    paragraph.appendRun(page);
    return;
  }
  write_catalogue_title(paragraph, entry);
  razizov::model::Text& number = paragraph.appendRun(page);
  if (const nimbel::common::TextSpan* span = page_number_span(entry)) set_text_style(number, *span, false, false);
}

void DocxMaker::write_catalogue_title(MenuParagraph& paragraph, const CatalogueBody& entry) {
  // Tried from the most specific form to the plainest, and the first that applies ends the search.
  // The wrapped case must precede the last two, which take their styles from the first line alone.
  if (append_catalogue_ordered_title(paragraph, entry) || append_catalogue_numbered_title(paragraph, entry)) return;
  if (entry.text.lines.size() > 1) {
    write_wrapped_catalogue_title(paragraph, entry);
    return;
  }
  const auto& spans = first_line_spans(entry);
  if (!entry.parts.empty() && spans.size() >= 2) {
    const auto pairs = utils::CatalogueTitleParts::map_catalogue_title_style_parts(entry.parts, spans);
    // The pairs are walked from last to first, so the runs come out in the reverse of the order in
    // which the mapping lists them. Each pair holds an index into the parts and one into the
    // spans.
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
      razizov::model::Text& run = paragraph.appendTitlePartRun();
      run.text = to_utf8(entry.parts[pair->first]);
      set_text_style(run, spans[pair->second], true, false);
    }
    return;
  }
  razizov::model::Text& run = paragraph.appendTitlePartRun();
  run.text = to_utf8(entry.title);
  if (!spans.empty()) set_text_style(run, spans.front(), true, false);
}

void DocxMaker::write_wrapped_catalogue_title(MenuParagraph& paragraph, const CatalogueBody& entry) {
  const auto& lines = entry.text.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last_line = i + 1 == lines.size();
    // Only the last line carries the page label, which fill_catalogue_entry appends as its own
    // run, so only that line is limited. The maximum value on the others means the break below is
    // not reached there.
    const std::size_t title_chars = last_line ? catalogue_title_chars(lines[i], entry.page_text.size())
                                              : std::numeric_limits<std::size_t>::max();
    // Testing last_line first keeps lines[i + 1] in range. The space joins the line's last span
    // and takes its style, so "Annual" over "Report" reads "Annual Report".
    const bool wrap_space = !last_line && needs_wrap_space(lines[i], lines[i + 1]);
    std::size_t written = 0;
    for (std::size_t j = 0; j < lines[i].spans.size(); ++j) {
      const nimbel::common::TextSpan& span = lines[i].spans[j];
      written += span.chars.size();
      if (written > title_chars) break;
      std::string text = get_span_text_for_docx_export(span);
      if (wrap_space && j + 1 == lines[i].spans.size()) text += ' ';
      set_text_style(paragraph.appendOrderedTitleText(std::move(text)), span, true, false);
    }
  }
}

void DocxMaker::apply_catalogue_level_styles(const nimbel::common::CatalogueObject& catalogue) {
  for (const nimbel::common::CatalogueObject::DocxLevelStyle& level : catalogue.level_styles_docx) {
    // The insertion stands last so that an invalid or out-of-range style does not settle its
    // level. Of several valid styles for one level, the first is kept, also across catalogues.
    if (!level.valid || !is_toc_level(level.level) || !settled_toc_levels_.insert(level.level).second) continue;
    razizov::model::ParagraphStyle paragraph;
    paragraph.spacingBefore = level.space_before_twips;
    paragraph.spacingAfter = level.space_after_twips;
    paragraph.line = level.line_spacing;
    paragraph.lineRule = level.line_rule == 0 ? "exact" : "auto";
    paragraph.indentLeft = level.indent_left_twips;
    paragraph.jc = level.alignment;
    razizov::model::RunStyle run;
    // Without a main font no font is set at all, even if the East Asian or complex script one is
    // given; with it, those two fall back to the main font when empty.
    if (!level.font.empty()) {
      const std::string font = font::WordFamilyName::of(level.font);
      run.ascii = font;
      run.hAnsi = font;
      run.eastAsia = level.east_asia_font.empty() ? font : font::WordFamilyName::of(level.east_asia_font);
      run.cs = level.cs_font.empty() ? font : font::WordFamilyName::of(level.cs_font);
    }
    run.sizePt = level.font_size;
    run.bold = level.bold;
    run.italic = level.italic;
    run.underline = level.underline;
    // The id has no space and the name has one: level 3 gives "TOC3" and "TOC 3". The id must
    // match the one fill_catalogue_entry puts on its paragraphs.
    doc_.upsertParagraphStyle(toc_style_id(level.level), "TOC " + std::to_string(level.level), "Normal",
                              paragraph, run);
  }
}

}  // namespace morvent::conversion::docx
