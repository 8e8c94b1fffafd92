/*
 * Turns a page's column sections into single flows of paragraphs where tabs and hanging indents
 * can stand in for the columns. Normalising moves paragraphs from a one-column section up into the
 * one-label section they continue; it has to precede materialising, whose flows are copies of the
 * columns' objects. Materialising tries the line-number, hanging and one-row forms in turn and
 * stores the result in `flow_objects` with an export state, while sections that fit no form keep
 * their columns. Section breaks and list prefixes come last, because they depend on the final
 * states.
 */
#include "analysis/page_layout/docx/docx_export_content.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/lines/page_object_order.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/docx/docx_margin_line_numbers.h"
#include "analysis/page_layout/page_layout.h"
#include "model/utf8.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::SectionExportState;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// A label column is at most this share of the text column's width.
constexpr float kMaxLabelShare = 0.45f;
// A label hangs this far (points) before its text at least and at most.
constexpr float kMinHangingGap = 6.0f;
constexpr float kMaxHangingGap = 100.0f;
// Bounds of the hanging paragraph's tab position from the margin (points).
constexpr float kMinHangingIndent = 6.0f;
constexpr float kMaxHangingIndent = 200.0f;
// Label and text font sizes of a one-label section differ by at most this (points).
constexpr float kLabelSizeTolerance = 1.0f;
// How far left of the text column a pulled-in paragraph may start: a share of the label
// column's width within these bounds (points).
constexpr float kPullAllowanceShare = 0.35f;
constexpr float kMinPullAllowance = 12.0f;
constexpr float kMaxPullAllowance = 28.0f;
// A pulled-in paragraph starts within this many first-line heights (at least 8 pt) below.
constexpr float kPullGapLines = 1.2f;
constexpr float kMinPullLineHeight = 8.0f;

// Lines of one row overlap by at least this share of the smaller line height.
constexpr float kRowOverlapShare = 0.5f;

constexpr int32_t kTwoColumns = 2;
constexpr int32_t kOneColumn = 1;

float width_of(const Rect& rect) { return rect.right - rect.left; }

// Decodes the UTF-8 texts of the object's spans, line by line, into `visit`; stops when it
// answers false.
template <typename Visit>
bool for_each_code_point(const TextObject& text, Visit visit) {
  // Each span is decoded by itself, so a character's bytes are expected to lie within one span. A
  // text with no characters gives true.
  for (const TextLine& line : text.lines) {
    for (const auto& span : line.spans) {
      std::size_t pos = 0;
      while (pos < span.text.size()) {
        if (!visit(utils::utf8::decode_next(span.text, &pos))) return false;
      }
    }
  }
  return true;
}

// ICU's alphabetic class takes in CJK ideographs, so this test accepts them; `is_non_label_mark`
// turns them away separately.
bool is_label_letter(char32_t cp) { return u_isalpha(static_cast<UChar32>(cp)) || u_isdigit(static_cast<UChar32>(cp)); }

bool is_label_punctuation(char32_t cp) {
  return cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U' ' || cp == U'(' || cp == U')' || cp == U'-' || cp == U'.';
}

// Symbols and ideographs a label never holds: miscellaneous symbols, geometric shapes (bullets)
// and CJK ideographs.
bool is_non_label_mark(char32_t cp) {
  return (cp >= 0x2600 && cp <= 0x26FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0x25A0 && cp <= 0x25FF);
}

// One mark or ideograph makes the answer false, even after visible text. Private-use characters
// and the replacement character are passed over: they neither count as visible nor rule the column
// out. Objects without text have no say.
bool has_visible_left_column_text(const std::vector<PageObject>& objects) {
  bool visible = false;
  for (const PageObject& object : objects) {
    const TextObject* text = object.get_text();
    if (text == nullptr) continue;
    const bool clean = for_each_code_point(*text, [&visible](char32_t cp) {
      if ((cp >= 0xE000 && cp <= 0xF8FF) || cp == utils::utf8::kReplacement) return true;
      if (is_non_label_mark(cp)) return false;
      if (cp > 0x20) visible = true;
      return true;
    });
    if (!clean) return false;
  }
  return visible;
}

bool is_flow_object(const PageObject& object) {
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

bool is_single_flow_column(const Section& section) {
  if (section.columns.size() != 1) return false;
  const auto& objects = section.columns.front().objects;
  return !objects.empty() && std::all_of(objects.begin(), objects.end(), is_flow_object);
}

bool is_two_column_candidate(const Section& section) {
  return section.section_value == kTwoColumns && section.columns.size() == 2;
}

// The label and text columns are narrow and wide enough for a hanging section.
bool has_label_proportions(const Section& section) {
  // Beside a text column 300 points wide the label column may be at most 135 points wide. Empty or
  // inverted columns fail the zero checks.
  const float w0 = width_of(section.columns[0].rect);
  const float w1 = width_of(section.columns[1].rect);
  return w0 > 0.0f && w1 > 0.0f && w0 <= kMaxLabelShare * w1;
}

Rect union_of(const std::vector<PageObject>& objects) { return utils::get_max_rect<PageObject>(objects, &PageObject::rect); }

// The first column overwrites the section's old top and bottom and later ones only widen them, so
// the section can shrink after paragraphs have left it. A column whose objects give no valid box
// keeps its own bounds and still counts.
void update_docx_section_vertical_bounds(Section& section) {
  bool any = false;
  for (Column& column : section.columns) {
    const Rect box = union_of(column.objects);
    if (box.valid()) {
      column.rect.top = box.top;
      column.rect.bottom = box.bottom;
    }
    section.rect.top = any ? std::min(section.rect.top, column.rect.top) : column.rect.top;
    section.rect.bottom = any ? std::max(section.rect.bottom, column.rect.bottom) : column.rect.bottom;
    any = true;
  }
}

// A one-label hanging section whose text continues in the one-column section below it.
bool can_absorb_next(const Section& section, const Section& next) {
  if (!is_two_column_candidate(section) || !has_label_proportions(section)) return false;
  const auto& left = section.columns[0].objects;
  const auto& right = section.columns[1].objects;
  if (left.size() != 1 || left.front().get_text() == nullptr) return false;
  // The first text must have a line, which `pull_continuations` reads without checking again. The
  // upper count also ends repeated pulling: once the text column holds three objects it takes no
  // more.
  if (right.empty() || right.size() > 2 || right.front().get_text() == nullptr || right.front().get_text()->lines.empty()) {
    return false;
  }
  return has_visible_left_column_text(left) && next.section_value == kOneColumn && next.columns.size() == 1 &&
         !next.columns.front().objects.empty();
}

// Moves the paragraphs at the top of `next` that continue the text column of `section` into it;
// true when something moved.
bool pull_continuations(Section& section, Section& next) {
  Column& label = section.columns[0];
  Column& text = section.columns[1];
  const Rect bound = union_of(text.objects);
  if (!bound.valid()) return false;
  const float w0 = std::max(width_of(label.rect), 0.0f);
  // A label column 60 points wide allows 21 points to the left; one of 20 points is raised from 7
  // to 12, and one of 100 is cut from 35 to 28.
  const float allowance = std::min(std::max(kPullAllowanceShare * w0, kMinPullAllowance), kMaxPullAllowance);
  const float x = (text.rect.valid() ? text.rect.left : bound.left) - allowance;
  const TextLine& first_line = text.objects.front().get_text()->lines.front();
  const float line_height = first_line.rect.valid() ? first_line.rect.height() : 0.0f;
  const float limit = kPullGapLines * std::max(line_height, kMinPullLineHeight);
  auto& candidates = next.columns.front().objects;
  float previous = bound.bottom;
  std::size_t taken = 0;
  // Only an unbroken run from the top is taken, so that nothing is lifted past a paragraph that
  // stays. Each gap is measured from the bottom of the paragraph taken before, and an overlap
  // passes as a negative gap.
  for (const PageObject& object : candidates) {
    if (!object.rect.valid() || object.get_text() == nullptr || object.rect.left < x || object.rect.top - previous > limit) {
      break;
    }
    previous = object.rect.bottom;
    ++taken;
  }
  if (taken == 0) return false;
  const auto end = candidates.begin() + static_cast<std::ptrdiff_t>(taken);
  text.objects.insert(text.objects.end(), std::make_move_iterator(candidates.begin()), std::make_move_iterator(end));
  candidates.erase(candidates.begin(), end);
  utils::PageObjectOrder::sort_pageobject(text.objects, true);
  update_docx_section_vertical_bounds(section);
  return true;
}

// Hanging paragraphs of a label column beside its text column; empty when the section does not
// make them.
std::vector<PageObject> hanging_flow(const Section& section, float left_margin) {
  // The section must have passed `can_make_docx_short_hanging_section`: both columns are then
  // filled, and several labels have one text each, which the indexing below relies on.
  const auto& labels = section.columns[0].objects;
  const auto& texts = section.columns[1].objects;
  float x0 = section.columns[0].rect.left;
  float x1 = section.columns[1].rect.left;
  // A lone label is measured from the first lines themselves, or from the objects' rectangles
  // where a line has no valid box; several labels use the column edges.
  if (labels.size() == 1) {
    const TextObject* label = labels.front().get_text();
    const TextObject* text = texts.front().get_text();
    if (label == nullptr || text == nullptr || label->lines.size() != 1 || label->lines.front().spans.empty() ||
        text->lines.empty() || text->lines.front().spans.empty()) {
      return {};
    }
    const TextLine& l = label->lines.front();
    const TextLine& t = text->lines.front();
    x0 = l.rect.valid() ? l.rect.left : labels.front().rect.left;
    x1 = t.rect.valid() ? t.rect.left : texts.front().rect.left;
    const float sizes = std::fabs(l.spans.front().style.font_size - t.spans.front().style.font_size);
    // The negated comparisons refuse a NaN position or size as well.
    if (!(x1 > x0 + 1.0f) || !(sizes <= kLabelSizeTolerance)) return {};
  }
  const float gap = x1 - x0;
  if (!(gap >= kMinHangingGap && gap <= kMaxHangingGap)) return {};
  // With the margin at 72, a label at 72 and its text at 108, gap and indent are both 36. The gap
  // counts from the label and the indent from the margin, so they differ once the label starts
  // away from the margin.
  const float indent = std::min(std::max(x1 - left_margin, kMinHangingIndent), kMaxHangingIndent);
  std::vector<PageObject> flow;
  const auto as_object = [](TextObject text) {
    PageObject object(text.type, text.rect, text.confidence, text.num);
    object.payload = std::make_unique<TextObject>(std::move(text));
    return object;
  };
  if (labels.size() == 1) {
    auto paired = PageLayout::materialize_docx_hanging_pair(labels.front(), texts.front(), left_margin, gap, indent);
    // Without its one pair the section has no hanging paragraph, so it is given up whole.
    // Otherwise any further texts follow the pair unchanged.
    if (!paired) return {};
    flow.push_back(as_object(std::move(*paired)));
    flow.insert(flow.end(), texts.begin() + 1, texts.end());
    return flow;
  }
  // Labels and texts are paired by position. A pair that cannot be joined stays in the flow as two
  // objects, so its content is not lost.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (auto paired = PageLayout::materialize_docx_hanging_pair(labels[i], texts[i], left_margin, gap, indent)) {
      flow.push_back(as_object(std::move(*paired)));
    } else {
      flow.push_back(labels[i]);
      flow.push_back(texts[i]);
    }
  }
  return flow;
}

// The column's one object besides flow spacers, when it is an upright text of one line with
// spans; null otherwise.
const PageObject* single_line_text(const Column& column) {
  const PageObject* found = nullptr;
  for (const PageObject& object : column.objects) {
    const TextObject* text = object.get_text();
    // A spacer is itself a text object; without this test a column with a spacer above its line
    // would count as two texts.
    if (text != nullptr && is_docx_flow_spacer(*text)) continue;
    if (found != nullptr || text == nullptr) return nullptr;
    found = &object;
  }
  if (found == nullptr) return nullptr;
  const TextObject& text = *found->get_text();
  if (text.lines.size() != 1 || !text.images.empty() || text.rotation != 0.0f) return nullptr;
  const TextLine& line = text.lines.front();
  return !line.spans.empty() && line.horizontal && line.rotation == 0.0f && line.rect.valid() ? found : nullptr;
}

// The lines stand on one visual row: each overlaps the first by half the smaller height and
// starts right of the one before.
bool on_one_row(const std::vector<const TextLine*>& lines) {
  const Rect& first = lines.front()->rect;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const Rect& r = lines[k]->rect;
    const float overlap = std::min(first.bottom, r.bottom) - std::max(first.top, r.top);
    if (overlap < kRowOverlapShare * std::min(first.height(), r.height()) || r.left <= lines[k - 1]->rect.right) {
      return false;
    }
  }
  return true;
}

// The columns' texts as one paragraph at the first column's place, each later column's text
// after a tab at its column; empty when the section is not one row of one-line texts.
std::vector<PageObject> single_row_flow(const Section& section, float left_margin) {
  if (section.columns.size() < 2) return {};
  std::vector<const PageObject*> texts;
  std::vector<const TextLine*> lines;
  for (const Column& column : section.columns) {
    const PageObject* text = single_line_text(column);
    if (text == nullptr) return {};
    texts.push_back(text);
    lines.push_back(&text->get_text()->lines.front());
  }
  if (!on_one_row(lines)) return {};
  TextObject row = *texts.front()->get_text();
  TextLine& line = row.lines.front();
  for (std::size_t k = 1; k < lines.size(); ++k) {
    // The spans are copied, so the section's own columns stay as they were. Tab stops count from
    // the margin: with the margin at 72, a line starting at 300 gets its stop at 228.
    std::vector<nimbel::common::TextSpan> spans = lines[k]->spans;
    spans.front().tab_count += 1;
    line.spans.insert(line.spans.end(), spans.begin(), spans.end());
    row.tab_stops.insert(lines[k]->rect.left - left_margin);
  }
  line.rect = utils::get_max_rect(line.spans, &nimbel::common::TextSpan::rect);
  row.rect = line.rect;
  row.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  // A line left of the margin gets no indent rather than a negative one. The remaining indents
  // related to the text's old column and are cleared.
  row.left_indent = std::max(0.0f, lines.front()->rect.left - left_margin);
  row.right_indent = row.first_line_indent = row.hanging_indent = 0.0f;
  row.recompute_source_paint_order();
  std::vector<PageObject> flow;
  // The spacers above the first column's text go ahead of the row to keep its height on the page.
  // Those of the other columns are left out, as they would push the row down again.
  for (const PageObject& object : section.columns.front().objects) {
    if (&object == texts.front()) break;
    flow.push_back(object);
  }
  PageObject object(row.type, row.rect, row.confidence, row.num);
  object.payload = std::make_unique<TextObject>(std::move(row));
  flow.push_back(std::move(object));
  return flow;
}

bool takes_marker_prefix(const ListObject& list) {
  if (list.item_objects.size() != 1 || list.items.size() != 1 || list.marker_objects.empty()) return false;
  const LevelNumFmt format = list.items.front().num_fmt;
  return format == LevelNumFmt::kCardinalText || format == LevelNumFmt::kOrdinalText || format == LevelNumFmt::kChicago;
}

void materialize_docx_list_prefixes(std::vector<PageObject>* objects) {
  for (PageObject& object : *objects) {
    ListObject* list = object.get_list();
    if (list == nullptr || !takes_marker_prefix(*list)) continue;
    list->item_objects.front() =
        PageLayout::materialize_docx_prefixed_list_body(list->item_objects.front(), list->marker_objects.front());
  }
}

void materialize(Section& section, std::vector<PageObject> flow) {
  section.export_state = SectionExportState::kMaterialized;
  section.flow_objects = std::move(flow);
}

// Line-number sections with the one-column sections directly above them, whose numbering
// they continue.
void materialize_line_number_groups(Page& page) {
  auto& sections = page.sections;
  for (std::size_t k = 0; k < sections.size(); ++k) {
    if (!is_single_flow_column(sections[k])) continue;
    // `j` ends at the first section that is not a single flow column, the candidate for carrying
    // the line numbers. If the page ends first, no group is left to find.
    std::size_t j = k + 1;
    while (j < sections.size() && is_single_flow_column(sections[j])) ++j;
    if (j >= sections.size()) return;
    std::vector<const Section*> preceding;
    for (std::size_t i = k; i < j; ++i) preceding.push_back(&sections[i]);
    if (!docx_line_numbers_reach_preceding(preceding, sections[j])) {
      k = j;  // the section alone, below
      continue;
    }
    std::vector<PageObject> flow;
    // On failure the search restarts one section further down: if sections 0 to 2 fail with
    // section 3, sections 1 and 2 are tried next. No state changes until a flow exists.
    if (!materialize_docx_line_number_section(preceding, sections[j], page.left_margin, &flow)) continue;
    // Their content is now in the flow of section `j`; the absorbed state keeps the later passes
    // from handling it a second time.
    for (std::size_t i = k; i < j; ++i) sections[i].export_state = SectionExportState::kAbsorbed;
    materialize(sections[j], std::move(flow));
    k = j;
  }
}

// A materialised section is closed by a section break when the next section written keeps its
// columns: an untouched section of more than one column.
void mark_section_breaks(std::vector<Section>& sections) {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].export_state != SectionExportState::kMaterialized) continue;
    // Absorbed sections have no output of their own, so the one that decides about the break is
    // the first after them. After the last section there is no break.
    std::size_t next = i + 1;
    while (next < sections.size() && sections[next].export_state == SectionExportState::kAbsorbed) ++next;
    sections[i].section_break_after = next < sections.size() &&
                                      sections[next].export_state == SectionExportState::kUntouched &&
                                      sections[next].section_value > kOneColumn;
  }
}

}  // namespace

// `(1)` and `A-2.` pass; `--` has no letter or digit, and `A:` holds a character outside the
// permitted punctuation.
bool is_docx_label_text(const TextObject& text) {
  bool letter = false;
  const bool clean = for_each_code_point(text, [&letter](char32_t cp) {
    if (is_label_letter(cp)) {
      letter = true;
      return true;
    }
    return is_label_punctuation(cp);
  });
  return clean && letter;
}

bool can_make_docx_short_hanging_section(const Section& section) {
  if (!is_two_column_candidate(section)) return false;
  const auto& labels = section.columns[0].objects;
  const auto& texts = section.columns[1].objects;
  if (labels.empty() || texts.empty() || !has_label_proportions(section)) return false;
  // One label may stand beside any number of texts, but two or more need exactly one text each,
  // since they are paired by position.
  if (labels.size() >= 2 && labels.size() != texts.size()) return false;
  const bool all_labels = std::all_of(labels.begin(), labels.end(), [](const PageObject& object) {
    const TextObject* text = object.get_text();
    return text != nullptr && !text->lines.empty() && is_docx_label_text(*text);
  });
  // Both tests are needed: an ideograph counts as a letter in the first and is refused by the
  // second, while the second alone would accept punctuation that the first refuses.
  return all_labels && has_visible_left_column_text(labels);
}

bool docx_page_requires_flow_materialization(const Page& page) {
  return std::any_of(page.sections.begin(), page.sections.end(), [](const Section& section) {
    return is_single_flow_column(section) || is_docx_line_number_margin_section(section) ||
           can_make_docx_short_hanging_section(section);
  });
}

void normalize_docx_export_sections(Page& page) {
  auto& sections = page.sections;
  // `i` stays put after an emptied section is erased, so the same section may go on pulling from
  // the one that moves up. A text column that grew from one object to two can still take more.
  // When paragraphs remain below, the run was broken and the walk moves on.
  for (std::size_t i = 0; i + 1 < sections.size();) {
    if (!can_absorb_next(sections[i], sections[i + 1]) || !pull_continuations(sections[i], sections[i + 1])) {
      ++i;
      continue;
    }
    if (sections[i + 1].columns.front().objects.empty()) {
      sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      update_docx_section_vertical_bounds(sections[i + 1]);
      ++i;
    }
  }
}

void materialize_docx_export_content(Page& page) {
  if (page.docx_export_materialized) return;
  auto& sections = page.sections;
  const std::size_t n = sections.size();
  std::vector<bool> hanging(n);
  // The answers are collected for the whole page first, because a section between two hanging ones
  // needs its lower neighbour's answer too.
  for (std::size_t i = 0; i < n; ++i) hanging[i] = can_make_docx_short_hanging_section(sections[i]);
  std::vector<bool> sandwiched(n);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    sandwiched[i] = sections[i].section_value == kOneColumn && is_single_flow_column(sections[i]) && hanging[i - 1] &&
                    hanging[i + 1];
  }
  materialize_line_number_groups(page);
  for (std::size_t i = 0; i < n; ++i) {
    Section& section = sections[i];
    if (section.export_state != SectionExportState::kUntouched) continue;
    std::vector<PageObject> flow;
    if (materialize_docx_line_number_section({}, section, page.left_margin, &flow)) {
      materialize(section, std::move(flow));
    } else if (hanging[i] && can_make_docx_short_hanging_section(section)) {
      // A hanging candidate with an empty flow stays untouched and keeps its columns; the one-row
      // form is not tried for it.
      flow = hanging_flow(section, page.left_margin);
      if (!flow.empty()) materialize(section, std::move(flow));
    } else if (sandwiched[i]) {
      // The objects go over unchanged. What counts is that both neighbours qualify as hanging
      // sections, not that their flows were made.
      materialize(section, section.columns.front().objects);
    } else if (flow = single_row_flow(section, page.left_margin); !flow.empty()) {
      materialize(section, std::move(flow));
    }
  }
  mark_section_breaks(sections);
  for (Section& section : sections) {
    // The flows are copies, so a materialised section needs the prefixes in its flow and an
    // untouched one in its columns. Absorbed sections are skipped.
    if (section.export_state == SectionExportState::kMaterialized) {
      materialize_docx_list_prefixes(&section.flow_objects);
    } else if (section.export_state == SectionExportState::kUntouched) {
      for (Column& column : section.columns) materialize_docx_list_prefixes(&column.objects);
    }
  }
  for (auto& frame : page.fat_objects) materialize_docx_list_prefixes(&frame.members);
  materialize_docx_list_prefixes(&page.header_objects);
  materialize_docx_list_prefixes(&page.footer_objects);
  // A second call returns at once on this flag. Without it the list bodies, which already carry
  // their markers, would go through the prefix step again.
  page.docx_export_materialized = true;
}

}  // namespace morvent::core
