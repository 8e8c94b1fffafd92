/*
 * Finds path drawings that recur on an adjacent page and lie clear above or below the body, and
 * lists them per page as header or footer drawings. For each page with drawings the vertical
 * extent of its written objects is gathered first; each movable drawing is then compared with the
 * neighbouring pages' drawings and placed against that extent. The results are indices into the
 * page's own drawing list, and nothing is moved here.
 */
#include "docx/maker/band_drawings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "docx/model/docx_units.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;
using nimbel::common::Rect;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::RectEmu;

using Drawings = std::span<const DrawingPathGroupProperties>;

// The vertical extent of what the body of a page writes, EMU.
struct BodyExtent {
  // Positions grow downwards, so top is the smaller value.
  std::int64_t top = 0;
  std::int64_t bottom = 0;
};

// A rect without positive height, or with a NaN edge, is ignored. The optional stays empty until
// the first real extent, which tells a page with no body from one whose body starts at 0.
void extend(std::optional<BodyExtent>& extent, const Rect& rect) {
  if (!(rect.bottom > rect.top)) return;
  const BodyExtent span{to_emu(rect.top), to_emu(rect.bottom)};
  if (!extent) {
    extent = span;
    return;
  }
  extent->top = std::min(extent->top, span.top);
  extent->bottom = std::max(extent->bottom, span.bottom);
}

// An empty string is blank too; a no-break space is not.
bool is_blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

void extend(std::optional<BodyExtent>& extent, const ImageObject& image) {
  if (!image.skip && !image.is_annotation) extend(extent, image.rect);
}

// A text object reaches as far as its written text: the empty lines that hold space above or
// below it in the flow do not count. A skipped picture is not written (its paths are).
void extend(std::optional<BodyExtent>& extent, const PageObject& object) {
  if (const ImageObject* image = object.get_image()) {
    extend(extent, *image);
    return;
  }
  const TextObject* text = object.get_text();
  if (text == nullptr) {
    extend(extent, object.rect);
    return;
  }
  for (const auto& line : text->lines) {
    for (const auto& span : line.spans) {
      // A span with an image index counts even when its text is blank.
      if (!is_blank(span.text) || span.image_index >= 0) extend(extent, span.rect);
    }
  }
}

std::optional<BodyExtent> body_extent(const Page& page) {
  std::optional<BodyExtent> extent;
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) extend(extent, object);
    }
    for (const auto& object : section.flow_objects) extend(extent, object);
  }
  for (const auto& fat : page.fat_objects) extend(extent, fat.rect);
  for (const auto& image : page.images) extend(extent, image);
  return extent;
}

bool repeats_on(const DrawingPathGroupProperties& drawing, Drawings neighbour) {
  return std::any_of(neighbour.begin(), neighbour.end(),
                     [&](const DrawingPathGroupProperties& other) { return same_drawing(drawing, other); });
}

enum class Band { kNone, kHeader, kFooter };

// Touching edges count as clear: with a body from 1000 to 9000, a frame ending at 1000 is a header
// and one starting at 9000 a footer, while 500 to 1200 overlaps and is neither. With no body the
// frame's middle decides, and a middle exactly at half the page height goes to the footer.
Band band_of(const RectEmu& frame, const std::optional<BodyExtent>& body, const Page& page) {
  if (!body) return (frame.top + frame.bottom) / 2 < to_emu(page.page_height / 2.0f) ? Band::kHeader : Band::kFooter;
  if (frame.bottom <= body->top) return Band::kHeader;
  if (frame.top >= body->bottom) return Band::kFooter;
  return Band::kNone;
}

}  // namespace

bool BandDrawings::holds(std::size_t index) const {
  return std::find(header.begin(), header.end(), index) != header.end() ||
         std::find(footer.begin(), footer.end(), index) != footer.end();
}

bool same_drawing(const DrawingPathGroupProperties& a, const DrawingPathGroupProperties& b) {
  // Exact equality without tolerance: a frame shifted by one EMU makes a different drawing.
  return a.frame == b.frame && a.behindDoc == b.behindDoc &&
         a.horizontalRelativeFrom == b.horizontalRelativeFrom && a.verticalRelativeFrom == b.verticalRelativeFrom &&
         a.shapes == b.shapes;
}

std::vector<BandDrawings> find_band_drawings(std::span<const Page> pages, std::span<const Drawings> drawings,
                                             const std::function<bool(std::size_t, std::size_t)>& movable) {
  // Sized by pages, so a page without a drawing list still gets an empty entry.
  std::vector<BandDrawings> bands(pages.size());
  for (std::size_t i = 0; i < pages.size() && i < drawings.size(); ++i) {
    if (drawings[i].empty()) continue;
    const std::optional<BodyExtent> body = body_extent(pages[i]);
    for (std::size_t g = 0; g < drawings[i].size(); ++g) {
      const DrawingPathGroupProperties& drawing = drawings[i][g];
      // Gets the page index, then the drawing's index on that page. The function must hold a
      // callable, as an empty std::function throws when called.
      if (!movable(i, g)) continue;
      // Only adjacent pages count: a drawing on the first and third page but not the second does
      // not repeat. The neighbour's copy need not be movable or clear of its own body, so one page
      // may list a drawing that the next does not.
      const bool repeats = (i > 0 && repeats_on(drawing, drawings[i - 1])) ||
                           (i + 1 < drawings.size() && repeats_on(drawing, drawings[i + 1]));
      const Band band = band_of(drawing.frame, body, pages[i]);
      if (!repeats) continue;
      if (band == Band::kHeader) bands[i].header.push_back(g);
      if (band == Band::kFooter) bands[i].footer.push_back(g);
    }
  }
  return bands;
}

}  // namespace morvent::conversion::docx
