#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "analysis/page_layout/docx/docx_line_spacing_policy.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using Entry = nimbel::common::CatalogueObject::CatalogueBody;

// The smallest exact line an entry gets, in points.
constexpr float kMinimumEntryLine = 1.0f;
// The smallest line a flow spacer shrinks to: one twip.
constexpr float kMinimumSpacerLine = 0.05f;

// An entry with a level or a printed page label lines its page label up on the shared stop.
bool takes_the_tab(const Entry& entry) { return entry.level >= 0 || !entry.page_text.empty(); }

// The stop the page labels share: the right edge of the widest such entry from the column's left.
float shared_tab_stop(const std::vector<PageLayoutPasses::DocxCatalogueBlock>& blocks) {
  float stop = 0.0f;
  for (const auto& block : blocks) {
    for (const Entry& entry : block.catalogue->entries) {
      if (takes_the_tab(entry) && entry.text.rect.valid()) {
        stop = std::max(stop, entry.text.rect.width() + entry.text.left_indent);
      }
    }
  }
  return stop;
}

// The exact line height of an entry: its exact line spacing when measured, else its tallest line
// box, and never below the largest font size of its runs.
float exact_entry_line(const TextObject& text) {
  const float spacing = text.line_spacing;
  const bool measured =
      text.line_spacing_type == TextLineSpacingType::kExact && std::isfinite(spacing) && spacing > 0.0f;
  float line = measured ? spacing : kMinimumEntryLine;
  for (const auto& row : text.lines) {
    if (!measured && row.rect.valid()) line = std::max(line, row.rect.height());
    for (const auto& span : row.spans) line = std::max(line, span.style.font_size);
  }
  return line;
}

// Where the entry before ends in Word: its first line's source top and the height its exact
// lines take.
struct EntryExtent {
  float top = 0.0f;
  float height = 0.0f;
};

// Fits the flow spacers between two blocks into `room` points, the later ones shrinking first
// (never below one twip); returns the room they leave.
float fit_spacers(const std::vector<TextObject*>& spacers, float room) {
  for (TextObject* spacer : spacers) {
    const float fixed = std::max(spacer->space_before, 0.0f) + std::max(spacer->space_after, 0.0f);
    const float tallest = std::max(spacer->line_spacing, kMinimumSpacerLine);
    spacer->line_spacing = std::clamp(room - fixed, kMinimumSpacerLine, tallest);
    room -= fixed + spacer->line_spacing;
  }
  return std::max(room, 0.0f);
}

// One contents block: left-aligned entries on exact lines, each spaced from the one before as in
// the source, the page labels on `stop`. `previous` is the last entry above in the same flow, if
// any, with `spacers` between them, and becomes the block's last entry.
void lay_out_entries(nimbel::common::CatalogueObject& catalogue, float stop, std::optional<EntryExtent>& previous,
                     std::vector<TextObject*> spacers) {
  for (Entry& entry : catalogue.entries) {
    TextObject& text = entry.text;
    const float line = exact_entry_line(text);
    const float placed_shift = resolve_docx_flow_ink_top_shift(text);
    text.horizontal_alignment = AlignmentType::kLeft;
    text.space_after = 0.0f;
    text.line_spacing_type = TextLineSpacingType::kExact;
    if (!text.lines.empty()) {
      text.line_spacing = line;
      const nimbel::common::Rect& first = text.lines.front().rect;
      if (first.valid()) {
        if (!previous) {
          // The flow put the block's ink where the source has it under the line it had; the exact
          // line must not move it.
          const float moved = resolve_docx_flow_ink_top_shift(text) - placed_shift;
          text.space_before = std::max(text.space_before - moved, 0.0f);
        } else {
          text.space_before = fit_spacers(spacers, first.top - (previous->top + previous->height));
          spacers.clear();
        }
        previous = EntryExtent{first.top, line * static_cast<float>(text.lines.size())};
      }
    }
    text.tab_stops.clear();
    if (takes_the_tab(entry) && stop > 0.0f) text.tab_stops.insert(stop);
    finalize_docx_paragraph_spacing(text);
  }
}

}  // namespace

void PageLayoutPasses::finalize_docx_catalogue_paragraph_layout(const std::vector<DocxCatalogueBlock>& blocks) {
  const float stop = shared_tab_stop(blocks);
  std::optional<EntryExtent> previous;
  for (const DocxCatalogueBlock& block : blocks) {
    // The flow spaced a following block from the lines its entry above had before they grew to
    // exact entry lines; spacing it from that entry's new extent keeps the blocks' entries on
    // the source's steps.
    if (!block.follows_block) previous.reset();
    lay_out_entries(*block.catalogue, stop, previous, block.spacers_above);
  }
}

}  // namespace morvent::core
