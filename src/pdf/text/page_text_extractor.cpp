#include "pdf/text/page_text_extractor.h"

#include "font/font_adjuster.h"
#include "model/page.h"
#include "model/span_order.h"
#include "model/span_splits.h"
#include "model/span_whitespace.h"
#include "model/text_orientation.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/text/circled_letters.h"
#include "pdf/text/rect_spans.h"
#include "pdf/text/spacing_accents.h"
#include "pdf/text/span_pieces.h"
#include "pdf/text/synthetic_spaces.h"
#include "pdf/text/text_char_entries.h"
#include "pdf/text/unassigned_chars.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace morvent::base {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;
using utils::TextOrientation;

Rect crop_rect() {
  const PDFManager::PageRect mapped = PDFManager::get_transform_page_rect();
  const float height = PDFManager::get_page_height();
  return flip(CharRect{mapped[0], mapped[1], mapped[2], mapped[3]}, height);
}

void keep_inside_crop(std::vector<TextSpan>& spans, const Rect& crop) {
  std::erase_if(spans, [&crop](const TextSpan& s) {
    const Rect& b = s.rect;
    const bool inside = b.left >= crop.left && b.right <= crop.right && b.top >= crop.top &&
                        b.bottom <= crop.bottom;
    return !inside || b.width() < 1e-6f || b.height() < 1e-6f;
  });
}

// The text page's chars with the page facts placing them needs.
struct PageTextChars {
  std::vector<CharEntry> entries;
  TextMatrix pm;
  float page_height = 0.0f;
  Rect crop;
  std::vector<nimbel::common::Char> object_spaces;  // spaces of whitespace-only text objects
};

// The text objects that painted chars of the text page (a text object's chars mostly follow one
// another, so a repeat of the previous char's is skipped before the set).
std::unordered_set<engine::FPDF_PAGEOBJECT> painting_objects() {
  std::unordered_set<engine::FPDF_PAGEOBJECT> painted;
  engine::FPDF_PAGEOBJECT previous = nullptr;
  for (engine::FPDF_PAGEOBJECT object : current_text_char_source_objects()) {
    if (object != nullptr && object != previous) painted.insert(object);
    previous = object;
  }
  return painted;
}

// None when the page has no chars. `entries` and `with_records` as read_char_entries takes them.
// Call under the engine lock.
std::optional<PageTextChars> read_page_text_chars(std::vector<CharEntry> entries, bool with_records) {
  engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
  const int count = text_page ? engine::pdfium_api()->FPDFText_CountChars(text_page) : 0;
  if (count <= 0) return std::nullopt;
  const TextMatrix pm = PDFManager::get_page_matrix();
  const float height = PDFManager::get_page_height();
  PageTextChars chars;
  chars.entries = read_char_entries(text_page, count, std::move(entries), with_records);
  chars.pm = pm;
  chars.page_height = height;
  chars.crop = crop_rect();
  chars.object_spaces = whitespace_object_spaces(PDFManager::get_page(), painting_objects(), pm, height);
  return chars;
}

// The chars placed in spans of the text page's rectangles and cut by text object, synthetic
// spaces included.
std::vector<TextSpan> spans_from_chars(const std::vector<Rect>& boxes, const PageTextChars& chars) {
  const std::vector<CharEntry>& entries = chars.entries;
  std::vector<RectSpan> rects(boxes.size());
  for (std::size_t k = 0; k < boxes.size(); ++k) rects[k].span.rect = boxes[k];
  std::vector<int> owner(entries.size(), -1);
  assign_chars(rects, entries, owner);
  style_rect_spans(rects, entries);
  place_unassigned_chars(rects, entries, owner, chars.crop);

  std::vector<TextSpan> spans = pieces_by_text_object(rects, entries);
  keep_inside_crop(spans, chars.crop);
  fold_spacing_accents(spans);
  fold_circled_letters(spans);
  insert_synthetic_spaces(spans, chars.object_spaces);
  return spans;
}

}  // namespace

std::vector<engine::FPDF_PAGEOBJECT>& current_text_char_source_objects() {
  return reader_state().text_char_source_objects;
}

std::vector<Rect> PDFManager::get_text_rects() {
  std::vector<Rect> rects;
  engine::FPDF_TEXTPAGE text_page = get_text_page();
  if (text_page == nullptr) return rects;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const TextMatrix pm = get_page_matrix();
  const float height = get_page_height();
  const Rect page = crop_rect();
  const int count = api->FPDFText_CountRects(text_page, 0, -1);
  rects.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!api->FPDFText_GetRect(text_page, k, &left, &top, &right, &bottom)) continue;
    const Rect box = flip(CharRect{left, bottom, right, top}.transformed(pm), height);
    if (box.valid() && box.intersect(page, 0.0f)) rects.push_back(box);
  }
  return rects;
}

namespace {

// One box-only span per rectangle.
std::vector<TextSpan> box_spans(const std::vector<Rect>& rects) {
  std::vector<TextSpan> spans(rects.size());
  for (std::size_t k = 0; k < rects.size(); ++k) spans[k].rect = rects[k];
  return spans;
}

}  // namespace

void PDFManager::get_page_text(nimbel::common::Page& page, nimbel::common::Document& /*document*/) {
  std::optional<PageTextChars> chars;
  std::vector<Rect> rects;
  // Made before the hold: constructing an entry per char and copying its record is no engine work.
  std::vector<CharEntry> entries = entries_with_records(get_text_page());
  const bool with_records = !entries.empty();
  {
    engine::EngineLock lock;
    current_text_char_source_objects().clear();
    rects = get_text_rects();
    chars = read_page_text_chars(std::move(entries), with_records);
  }
  if (!chars) {
    page.spans = box_spans(rects);
    return;
  }
  // The chars carry what the engine reports of them: other threads may use it meanwhile.
  complete_char_entries(chars->entries, chars->pm, chars->page_height);
  std::vector<TextSpan> spans = spans_from_chars(rects, *chars);
  for (TextSpan& s : spans) font::FontAdjuster::normalize_ocr_span_horizontal_scale(s);
  utils::clean_whitespace(spans);
  utils::repair_spans(spans);
  utils::sort_spans(spans);
  utils::merge_duplicate_spans(spans);
  utils::remove_invalid_spans(spans);
  page.spans = std::move(spans);
  keep_char_entry_storage(std::move(chars->entries));
}

int PDFManager::cal_orientation(std::vector<TextSpan>& spans,
                               const std::vector<nimbel::common::PageObject>& /*objects*/) {
  using nimbel::common::Orientation;
  if (get_text_page() == nullptr) return 1;
  // The engine's public interface does not report the text page's line direction; unknown
  // and a page with tables both start horizontal, so without agreeing spans the page is
  // horizontal.
  int horizontal = 0;
  int vertical = 0;
  for (const TextSpan& s : spans) {
    const Orientation a = TextOrientation::cal_text_span_orientation(s, Orientation::kHorizontal);
    const Orientation b = TextOrientation::cal_text_span_orientation(s, Orientation::kVertical);
    if (a != b) continue;
    if (a == Orientation::kHorizontal) ++horizontal;
    if (a == Orientation::kVertical) ++vertical;
  }
  const int result = horizontal < vertical ? 2 : 1;
  const Orientation fallback = result == 2 ? Orientation::kVertical : Orientation::kHorizontal;
  for (TextSpan& s : spans) s.orientation = TextOrientation::cal_text_span_orientation(s, fallback);
  return result;
}

}  // namespace morvent::base
