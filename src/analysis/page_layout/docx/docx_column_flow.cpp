#include "analysis/page_layout/docx/docx_column_flow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_height.h"
#include "analysis/page_layout/docx/docx_flow_units.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::PageObject;

// What the gap above the next object needs from the flowing object before it.
struct FlowTail {
  std::optional<int64_t> bottom_leading;
  std::optional<int64_t> ink_bottom_offset;
  std::optional<int64_t> drift;
  std::optional<int64_t> single_glyph_extra;
  bool exact_ocr_flow = false;
};

std::optional<int64_t> flagged(int64_t value, bool flag) { return flag ? std::optional<int64_t>(value) : std::nullopt; }

// The ink offsets between an object's box and its source ink, and a list's drift from Word's
// pitch, count only where Word's line box was measured from verified font metrics too: a
// leading taken from the source box alone already spans them.
std::optional<int64_t> ink_top_offset(const DocxFlowSpacerContext& c) {
  return flagged(c.source_ink_top_offset_twips, c.has_source_ink_top_offset && c.has_first_ink_top_gap);
}

FlowTail tail_of(const DocxFlowSpacerContext& c) {
  const bool measured = c.has_last_ink_bottom_gap;
  return {flagged(c.bottom_leading_twips, c.has_bottom_leading),
          flagged(c.source_ink_bottom_offset_twips, c.has_source_ink_bottom_offset && measured),
          flagged(c.list_baseline_drift_twips, c.has_list_baseline_drift && measured),
          flagged(c.single_glyph_extra_twips, c.has_single_glyph_extra), c.exact_ocr_flow};
}

bool has_single_glyph_excess(const std::optional<FlowTail>& previous) {
  return previous && previous->single_glyph_extra && *previous->single_glyph_extra > 0;
}

// The vertical span of the in-flow images standing side by side on one row.
struct ImageBand {
  float top = 0.0f;
  float bottom = 0.0f;
  bool valid = false;
};

ImageObject* top_and_bottom_image(PageObject& object) {
  auto* image = object.get_image();
  return image != nullptr && image->wrap_type == ImageWrapType::kTopAndBottom ? image : nullptr;
}

bool overlaps_band(const PageObject& object, const ImageBand& band) {
  return band.valid && object.rect.valid() &&
         std::max(object.rect.top, band.top) < std::min(object.rect.bottom, band.bottom);
}

void update_band(const PageObject& object, bool image, bool overlapping, ImageBand* band) {
  if (!image) {
    band->valid = false;
  } else if (overlapping) {
    band->top = std::min(band->top, object.rect.top);
    band->bottom = std::max(band->bottom, object.rect.bottom);
  } else {
    *band = {object.rect.top, object.rect.bottom, object.rect.valid()};
  }
}

bool usable_height(float value) { return std::isfinite(value) && value > 0.0f; }

// Inherits the run style and line height of the last object that had a run.
void inherit_template(const std::optional<DocxFlowSpacerContext>& template_context, DocxFlowSpacerContext* c) {
  if (!template_context) return;
  if (!c->has_span && template_context->has_span) {
    c->span = template_context->span;
    c->has_span = true;
  }
  if (!usable_height(c->line_height) && usable_height(template_context->line_height)) {
    c->line_height = template_context->line_height;
  }
}

// The column pass: its position and budget, the last flowing object and the template run.
class ColumnFlow {
 public:
  ColumnFlow(Column& column, const DocxFlowSpacerContext* carried, const utils::OcrInkRects& ink, bool page_flow,
             int64_t* budget, int64_t* position)
      : column_(column), ink_(ink), page_flow_(page_flow), budget_(budget), position_(position) {
    if (carried != nullptr) previous_ = tail_of(*carried);
  }

  std::optional<DocxFlowColumnCarry> run() {
    std::vector<PageObject> input = std::move(column_.objects);
    output_.reserve(input.size());
    for (PageObject& object : input) place(object);
    column_.objects = std::move(output_);
    return std::move(result_);
  }

 private:
  void place(PageObject& object) {
    if (auto* list = object.get_list()) respace_docx_list_items(*list);
    DocxFlowSpacerContext c = make_docx_flow_spacer_context(object, ink_, page_flow_);
    inherit_template(template_, &c);
    ImageObject* image = top_and_bottom_image(object);
    const bool overlapping = image != nullptr && overlaps_band(object, band_);
    if (image != nullptr) image->new_paragraph = !overlapping;
    const bool flow = is_docx_flow_object(object);
    if (flow && !overlapping) {
      flow_gap_and_spacers(object, c);
    } else if (overlapping) {
      advance_beside_band(object);
    }
    update_band(object, image != nullptr, overlapping, &band_);
    if (flow || overlapping) {
      previous_ = tail_of(c);
      column_has_flow_ = true;
      result_ = DocxFlowColumnCarry{c, get_docx_flow_bottom(object)};
    }
    if (c.has_span) template_ = std::move(c);
    output_.push_back(std::move(object));
  }

  // An in-flow image beside the ones before it flows on by what reaches below them.
  void advance_beside_band(PageObject& object) {
    clear_docx_flow_before_space(object);
    int64_t advance = 0;
    if (object.rect.valid()) advance = std::max<int64_t>(docx_twips(object.rect.bottom - band_.bottom).value_or(0), 0);
    if (budget_ != nullptr) *budget_ = std::max<int64_t>(*budget_ - advance, 0);
    if (position_ != nullptr) *position_ += advance;
  }

  void flow_gap_and_spacers(PageObject& object, const DocxFlowSpacerContext& c) {
    const auto before = docx_twips(get_docx_flow_before_space(object));
    const bool usable = before && *before >= 0;
    int64_t gap = relative_gap(object, c, usable, before.value_or(0));
    absolute_gap(c, &gap);
    const int64_t keep = estimate_docx_flow_object_height_twips_impl(object, true);
    const int64_t height = estimate_docx_flow_object_height_twips_impl(object, false);
    if (budget_ != nullptr) {
      gap = std::max<int64_t>(std::min(gap, *budget_ - keep), 0);
      *budget_ = std::max<int64_t>(*budget_ - (keep + gap), 0);
    }
    if (usable) clear_docx_flow_before_space(object);
    if (gap != 0) emit_spacers(object, c, gap);
    // Counted from the gap actually given, so that a gap the budget cut is not cut again.
    if (position_ != nullptr) *position_ += gap + height;
  }

  // The gap from the object's own space before, its ink, and the leading of the lines around it.
  int64_t relative_gap(const PageObject& object, const DocxFlowSpacerContext& c, bool usable, int64_t before) const {
    const bool skipped = !usable || (object.get_list() != nullptr && previous_ && previous_->exact_ocr_flow &&
                                     c.exact_ocr_flow);
    int64_t bt = before;
    const auto ink_top = ink_top_offset(c);
    if (!skipped && ink_top && !(previous_ && !previous_->ink_bottom_offset)) {
      if (previous_) bt += *previous_->ink_bottom_offset;
      bt += *ink_top;
    }
    int64_t gap = std::max<int64_t>(bt, 0);
    if (const auto by_baselines = baseline_gap(c); usable && by_baselines) {
      gap = *by_baselines;
    } else if (!skipped && c.has_top_leading && (!previous_ || previous_->bottom_leading)) {
      const int64_t below = previous_ ? *previous_->bottom_leading : 0;
      const int64_t drift = previous_ && previous_->drift ? *previous_->drift : 0;
      const int64_t glyph = previous_ && previous_->single_glyph_extra && !ink_.empty() ? *previous_->single_glyph_extra : 0;
      gap = std::max<int64_t>(bt + glyph - (drift + below + c.top_leading_twips), 0);
    }
    return gap;
  }

  // Between two text objects of this column: the source baseline distance less Word's parts of
  // the two line boxes around it.
  std::optional<int64_t> baseline_gap(const DocxFlowSpacerContext& c) const {
    if (!column_has_flow_ || !template_ || !template_->text_like || !c.text_like) return std::nullopt;
    const auto& t = *template_;
    if (!t.has_last_baseline || !t.has_last_line_below || !c.has_first_baseline || !c.has_first_line_above) {
      return std::nullopt;
    }
    const int64_t distance = c.first_baseline_twips - t.last_baseline_twips;
    if (distance <= 0) return std::nullopt;
    return std::max<int64_t>(distance - (c.first_line_above_twips + t.last_line_below_twips), 0);
  }

  // On the page flow, the first Word line box goes where the source ink puts it.
  void absolute_gap(const DocxFlowSpacerContext& c, int64_t* gap) const {
    if (position_ == nullptr || !c.has_first_ink_top_gap) return;
    if (previous_ && !ink_.empty() && !c.exact_ocr_flow) return;
    const auto ink_top = docx_twips(c.source_ink_top);
    if (!ink_top) return;
    *gap = std::max<int64_t>(*ink_top - c.first_ink_top_gap_twips - *position_, 0);
  }

  // Whole-line spacers of the object's line height, and the rest as its space before (a table
  // or a gap that is not cut into lines takes a spacer for it).
  void emit_spacers(PageObject& object, const DocxFlowSpacerContext& c, int64_t gap) {
    const int64_t line = usable_height(c.line_height) ? docx_twips(c.line_height).value_or(0) : 0;
    const bool whole_lines = line >= 1 && !has_single_glyph_excess(previous_);
    const int64_t count = whole_lines ? gap / line : 0;
    const int64_t rest = whole_lines ? gap % line : gap;
    const float top = get_docx_flow_top(object) - static_cast<float>(gap) / 20.0f;
    for (int64_t i = 0; i < count; ++i) {
      add_spacer(object, c, top + static_cast<float>(i * line) / 20.0f, static_cast<float>(line) / 20.0f);
    }
    if (rest <= 0) return;
    if (whole_lines && object.get_table() == nullptr) {
      set_docx_flow_before_space(object, static_cast<float>(rest) / 20.0f);
    } else {
      add_spacer(object, c, top + static_cast<float>(count * line) / 20.0f, static_cast<float>(rest) / 20.0f);
    }
  }

  void add_spacer(const PageObject& reference, const DocxFlowSpacerContext& c, float top, float height) {
    output_.push_back(make_docx_flow_spacer_object(column_, reference, c, top, height));
  }

  Column& column_;
  const utils::OcrInkRects& ink_;
  const bool page_flow_;
  int64_t* budget_;
  int64_t* position_;
  std::vector<PageObject> output_;
  std::optional<DocxFlowSpacerContext> template_;
  std::optional<FlowTail> previous_;
  bool column_has_flow_ = false;
  ImageBand band_;
  std::optional<DocxFlowColumnCarry> result_;
};

}  // namespace

std::optional<DocxFlowColumnCarry> materialize_docx_column_flow_spacers(Column& column,
                                                                        const DocxFlowSpacerContext* carried,
                                                                        const utils::OcrInkRects& ink, bool page_flow,
                                                                        int64_t* budget, int64_t* position) {
  return ColumnFlow(column, carried, ink, page_flow, budget, position).run();
}

}  // namespace morvent::core
