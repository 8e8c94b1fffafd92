#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_column_flow.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_overflow.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/docx/docx_line_spacing_policy.h"
#include "analysis/page_layout/docx/docx_section_topology_policy.h"
#include "analysis/page_layout/docx/docx_text_frame_policy.h"
#include "analysis/page_layout/docx/docx_trailing_flow_images.h"
#include "analysis/page_layout/page_layout.h"
#include "model/span_measures.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Section;
using nimbel::common::TextObject;

// A single-column frame's members flow inside it; the others are each a frame of their own.
constexpr int32_t kSingleColumn = 1;
// A frame turns by at most 359 degrees (radians).
constexpr float kMaxFrameRotation = 6.2657313f;

const PageObject* first_flow_object(const Column& column) {
  const auto found = std::find_if(column.objects.begin(), column.objects.end(), is_docx_flow_object);
  return found != column.objects.end() ? &*found : nullptr;
}

std::vector<DocxPageTopLineBoxAnchor> page_top_anchors(const Page& page, const utils::OcrInkRects& ink) {
  std::vector<DocxPageTopLineBoxAnchor> anchors;
  for (const Section& section : page.sections) {
    for (const Column& column : section.columns) {
      const PageObject* first = first_flow_object(column);
      if (first == nullptr) continue;
      const DocxFlowSpacerContext c = make_docx_flow_spacer_context(*first, ink, true);
      const auto flow_top = docx_twips(get_docx_flow_top(*first));
      if (c.has_first_ink_top_gap && flow_top) anchors.push_back({*flow_top, c.first_ink_top_gap_twips});
    }
    if (!anchors.empty()) break;
  }
  return anchors;
}

void lower_page_body_top(Page& page, const utils::OcrInkRects& ink) {
  const auto top = docx_twips(std::max(page.top_margin, 0.0f));
  if (!top) return;
  const int64_t body_top = resolve_docx_page_body_top_twips(*top, page_top_anchors(page, ink));
  if (body_top == *top) return;
  page.top_margin = static_cast<float>(body_top) / 20.0f;
  if (page.sections.empty()) return;
  Section& first = page.sections.front();
  first.rect.top = page.top_margin;
  for (Column& column : first.columns) column.rect.top = page.top_margin;
}

// The lowest flow position the page body holds: its top plus its height less Word's rounding.
std::optional<int64_t> page_flow_limit(const Page& page, int64_t body_top) {
  if (page.page_height <= 0.0f) return std::nullopt;
  const float top = std::max(page.top_margin, 0.0f);
  const float bottom = std::max(page.bottom_margin, 0.0f);
  const auto body = docx_twips(std::max(page.page_height - top - bottom, 0.0f));
  if (!body) return std::nullopt;
  const int64_t usable = *body - docx_flow_rounding_reserve_twips(page);
  if (usable <= 0) return std::nullopt;
  return body_top + usable;
}

// Where the section's source ink asks its first Word line boxes to start: the highest of its
// columns' first flowing objects.
std::optional<int64_t> section_source_start(const Section& section, const utils::OcrInkRects& ink) {
  std::optional<int64_t> start;
  for (const Column& column : section.columns) {
    const PageObject* first = first_flow_object(column);
    if (first == nullptr) continue;
    const DocxFlowSpacerContext c = make_docx_flow_spacer_context(*first, ink, true);
    const auto ink_top = docx_twips(c.source_ink_top);
    if (!c.has_first_ink_top_gap || !ink_top) continue;
    const int64_t target = *ink_top - c.first_ink_top_gap_twips;
    start = std::min(start.value_or(target), target);
  }
  return start;
}

// The page's sections, one after another from the body top, each column from the end of the
// sections before it.
class PageFlow {
 public:
  PageFlow(const utils::OcrInkRects& ink, int64_t body_top, std::optional<int64_t> limit)
      : ink_(ink), position_(body_top), limit_(limit) {}

  void add(Section section) {
    restart_at_source(section);
    int64_t end = position_;
    std::optional<DocxFlowColumnCarry> section_carry;
    for (Column& column : section.columns) {
      int64_t column_position = position_;
      int64_t budget = limit_ ? std::max<int64_t>(*limit_ - position_, 0) : 0;
      auto carry = materialize_docx_column_flow_spacers(column, carried_ ? &carried_->context : nullptr, ink_, true,
                                                        limit_ ? &budget : nullptr, &column_position);
      if (carry && (!section_carry || column_position > end)) section_carry = std::move(carry);
      end = std::max(end, column_position);
    }
    if (section_carry) carried_ = std::move(section_carry);
    position_ = end;
    processed_.push_back(std::move(section));
  }

  // Gives back what runs past the limit; returns the laid out sections.
  std::vector<Section> finish() {
    if (limit_ && position_ > *limit_) rebalance_docx_section_flow_overflow(processed_, position_ - *limit_);
    return std::move(processed_);
  }

 private:
  // A section whose source starts above the flow reached so far shrinks the sections before it.
  void restart_at_source(const Section& section) {
    if (!carried_) return;
    const auto start = section_source_start(section, ink_);
    if (start && *start < position_) {
      position_ = *start + rebalance_docx_section_flow_overflow(processed_, position_ - *start);
    }
  }

  const utils::OcrInkRects& ink_;
  int64_t position_;
  std::optional<int64_t> limit_;
  std::optional<DocxFlowColumnCarry> carried_;
  std::vector<Section> processed_;
};

// A paragraph written in a text frame, or in the header or footer, takes the frame's line
// spacing decision; true when it had one.
bool apply_frame_line_spacing(TextObject& text) {
  const DocxLineSpacingDecision decision = resolve_docx_text_frame_line_spacing_after_font_metrics(text);
  if (!decision.resolved) return false;
  text.line_spacing_type = decision.type;
  text.line_spacing = decision.value;
  finalize_docx_paragraph_spacing(text);
  return true;
}

void apply_margin_line_spacing(std::vector<PageObject>& objects) {
  for (PageObject& object : objects) {
    if (TextObject* text = object.get_text()) apply_frame_line_spacing(*text);
  }
}

// Frame paragraphs take their first line's rotation and their line spacing; a member that is a
// frame of its own gets the horizontal frame rectangle, moved onto its source baseline once
// spaced.
void apply_frame_member_line_spacing(nimbel::common::FatObject& frame) {
  const bool own_frames = frame.group_value != kSingleColumn;
  for (PageObject& member : frame.members) {
    TextObject* text = member.get_text();
    if (text == nullptr || text->lines.empty()) continue;
    float rotation = text->rotation;
    if (std::fabs(rotation) < utils::kRotationTolerance) rotation = text->lines.front().rotation;
    text->rotation = std::clamp(rotation, 0.0f, kMaxFrameRotation);
    if (own_frames && !text->frame_rect.valid()) {
      text->frame_rect = resolve_docx_horizontal_text_frame_rect_after_font_metrics(*text, 0.0f);
    }
    if (apply_frame_line_spacing(*text) && own_frames) {
      text->frame_rect = resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(*text);
    }
  }
}

// Members of a single-column text frame flow inside the frame like a column.
void materialize_frame_flow_spacers(nimbel::common::FatObject& frame, const utils::OcrInkRects& ink) {
  if (frame.group_value != kSingleColumn || frame.members.empty()) return;
  Column column;
  column.rect = frame.rect;
  column.objects = std::move(frame.members);
  materialize_docx_column_flow_spacers(column, nullptr, ink, false, nullptr, nullptr);
  frame.members = std::move(column.objects);
}

}  // namespace

void PageLayout::materialize_docx_flow_spacers(Page& page, const utils::OcrInkRects& ink) {
  anchor_docx_trailing_flow_images(page);
  lower_page_body_top(page, ink);
  const int64_t body_top = docx_twips(std::max(page.top_margin, 0.0f)).value_or(0);
  PageFlow flow(ink, body_top, page_flow_limit(page, body_top));
  for (Section& section : page.sections) flow.add(std::move(section));
  page.sections = flow.finish();
  apply_margin_line_spacing(page.header_objects);
  apply_margin_line_spacing(page.footer_objects);
  for (auto& frame : page.fat_objects) {
    apply_frame_member_line_spacing(frame);
    materialize_frame_flow_spacers(frame, ink);
  }
}

}  // namespace morvent::core
