#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "analysis/layout/display_formulas.h"
#include "analysis/layout/floating_frames.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/text/span_word_gaps.h"
#include "font/font_adjuster.h"
#include "font/primary_face_coverage.h"
#include "model/span_text.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Font size (points) of the run that holds a formula picture, and of the run of its text.
constexpr float kPictureRunSize = 1.0f;
// Room (points) under the picture for the descent of its run: the picture stands on the baseline,
// and an exact line of only its height would clip its top.
constexpr float kPictureDescentRoom = 3.0f;
// Line height (points) of the paragraphs that carry a formula's text under its picture: small
// enough to add little height, large enough that a text reader keeps their lines apart.
constexpr float kTextLinePitch = 0.75f;
constexpr uint32_t kZeroWidthSpace = 0x200B;

// A formula whose text object holds (or still needs) its picture.
TextObject* formula_text(const PageObject& object) {
  return object.type == ObjectType::kFormula ? object.get_text() : nullptr;
}

// The span standing for the picture: the formula's first span (style kept) emptied, one
// placeholder char over the whole rect, image index 0.
TextSpan image_span(const TextObject& formula, const Rect& rect, float line_height) {
  TextSpan span;
  if (!formula.lines.empty() && !formula.lines.front().spans.empty()) span = formula.lines.front().spans.front();
  span.rect = rect;
  span.line_rect = Rect{};
  span.text.clear();
  span.chars.clear();
  span.overlays.clear();
  span.is_split_piece = false;
  span.tab_count = 0;
  span.clear_leading_tab();
  span.max_font_value = line_height;
  span.style.line_height = line_height;
  // The run holds only the picture: a small size keeps its descent inside the exact line, and
  // the fitted text face no longer applies.
  span.style.font_size = kPictureRunSize;
  span.font_plan = {};
  span.style.baseline_shift = 0.0f;
  span.style.hyperlink = false;
  span.style.internal_link = false;
  nimbel::common::Char placeholder;
  placeholder.code_point = 0;
  placeholder.box = rect;
  placeholder.origin = {rect.left, rect.bottom};
  placeholder.keep = true;
  placeholder.source_order = -1;
  span.chars.push_back(placeholder);
  span.char_count = 1;
  span.image_index = 0;
  return span;
}

// The piece has a character that is written (one that is not a zero-width space).
bool has_written_glyph(const TextSpan& piece) {
  return std::any_of(piece.chars.begin(), piece.chars.end(),
                     [](const nimbel::common::Char& glyph) { return glyph.code_point != kZeroWidthSpace; });
}

// The run's face shows every character of the piece (characters it cannot be asked about count as
// shown).
bool run_shows_piece(const TextSpan& run, const TextSpan& piece) {
  if (run.style.font_family == piece.style.font_family) return true;
  return std::none_of(piece.chars.begin(), piece.chars.end(), [&run](const nimbel::common::Char& glyph) {
    const font::PrimaryFaceCoverage coverage = font::primary_face_coverage(run, glyph.code_point);
    return coverage.determined && !coverage.covered;
  });
}

// One line of the formula as runs: its pieces one after the other, a space where they stand a
// word gap or a tab apart (closing the run before). A piece whose characters the run's face lacks
// (a relation drawn in a symbol font) starts a run in its own font. Zero-width spaces are left
// out.
std::vector<TextSpan> line_runs(const nimbel::common::TextLine& line) {
  std::vector<TextSpan> runs;
  const TextSpan* previous = nullptr;
  for (const TextSpan& piece : line.spans) {
    if (!has_written_glyph(piece)) continue;
    if (previous != nullptr && (piece.tabs_before() > 0 || utils::needs_word_space(*previous, piece))) {
      utils::append_word_space(runs.back(), piece);
    }
    if (runs.empty() || !run_shows_piece(runs.back(), piece)) {
      runs.push_back(piece);
      runs.back().chars.clear();
    }
    for (const nimbel::common::Char& glyph : piece.chars) {
      if (glyph.code_point != kZeroWidthSpace) runs.back().chars.push_back(glyph);
    }
    previous = &piece;
  }
  return runs;
}

// The colour the picture stands on: per channel, the median of its four corners (the picture
// is padded around the formula's ink). Opaque white when it holds no pixels.
nimbel::common::Color picture_ground(const ImageObject& picture) {
  const int channels = picture.channels;
  const auto size = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || channels <= 0 || picture.pixels.size() < size * channels) {
    return {255, 255, 255, 255};
  }
  const std::size_t right = static_cast<std::size_t>(picture.width) - 1;
  const std::size_t bottom = static_cast<std::size_t>(picture.height) - 1;
  const std::array<std::size_t, 4> corners = {0, right, bottom * (right + 1), bottom * (right + 1) + right};
  const auto median = [&](int channel) {
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < corners.size(); ++i) values[i] = picture.pixels[corners[i] * channels + channel];
    std::sort(values.begin(), values.end());
    return (values[1] + values[2]) / 2;
  };
  // Gray, or BGR and BGRA as the rasters are stored.
  if (channels < 3) return {median(0), median(0), median(0), 255};
  return {median(2), median(1), median(0), 255};
}

// The span `text` restyled as a small run in `rect` that is not seen: in the colour of the
// ground, opaque (a transparent white run is drawn black by some readers).
void make_unseen(TextSpan& text, const Rect& rect, const nimbel::common::Color& ground) {
  for (nimbel::common::Char& glyph : text.chars) {
    glyph.box = rect;
    glyph.origin = {rect.left, rect.bottom};
    glyph.char_value = NAN;
  }
  text.rect = rect;
  text.line_rect = Rect{};
  text.overlays.clear();
  text.is_split_piece = false;
  text.tab_count = 0;
  text.clear_leading_tab();
  const nimbel::common::Style source = text.style;
  text.style = nimbel::common::Style{};
  text.style.font_family = source.font_family;
  text.style.source_font_name = source.source_font_name;
  text.style.matched_font_name = source.matched_font_name;
  text.style.language = source.language;
  text.style.font_size = kPictureRunSize;
  text.style.line_height = kTextLinePitch;
  text.style.color = ground;
  text.font_plan = {};
  text.image_index = -1;
  utils::set_span_text(text);
  // Nothing is fitted to a width here: the run keeps its face on a plain metric plan.
  font::FontAdjuster::use_legacy_metric_fallback(text, nullptr, "unseen_formula_text");
}

// The runs made unseen side by side across `rect`, each as wide as its share of the characters:
// runs over each other would read as two texts apart.
void make_unseen_side_by_side(std::vector<TextSpan>& runs, const Rect& rect, const nimbel::common::Color& ground) {
  std::size_t total = 0;
  for (const TextSpan& run : runs) total += run.chars.size();
  std::size_t before = 0;
  for (TextSpan& run : runs) {
    Rect share = rect;
    share.left = rect.left + rect.width() * static_cast<float>(before) / static_cast<float>(total);
    before += run.chars.size();
    if (before < total) share.right = rect.left + rect.width() * static_cast<float>(before) / static_cast<float>(total);
    make_unseen(run, share, ground);
  }
}

// A one-line paragraph holding the formula's picture inline, in place of the formula.
PageObject image_paragraph(const PageObject& formula, TextObject& text) {
  const float line_height = std::max(formula.rect.height(), 0.0f) + kPictureDescentRoom;
  PageObject paragraph(ObjectType::kParagraph, formula.rect, formula.confidence, formula.num);
  paragraph.tag = formula.tag;
  auto body = std::make_unique<TextObject>();
  body->rect = formula.rect;
  // One line: the picture starts at the formula's leftmost piece, whatever the pieces' lines made
  // of the alignment and the first-line indent.
  body->horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  body->left_indent = text.left_indent;
  body->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  body->line_spacing = line_height;
  nimbel::common::TextLine line;
  line.rect = formula.rect;
  line.spans.push_back(image_span(text, formula.rect, line_height));
  body->images.push_back(std::move(text.images.front()));
  text.images.erase(text.images.begin());
  body->lines.push_back(std::move(line));
  paragraph.payload = std::move(body);
  return paragraph;
}

// The formula's text under its picture paragraph: a paragraph of a hairline's height per line of
// the formula, with runs that are not seen. The document keeps the formula's words for search,
// copy and text readers, and the picture stays what is seen.
std::vector<PageObject> text_paragraphs(const PageObject& formula, const TextObject& text,
                                        const nimbel::common::Color& ground) {
  std::vector<PageObject> paragraphs;
  float top = formula.rect.bottom;
  for (const nimbel::common::TextLine& source : text.lines) {
    std::vector<TextSpan> runs = line_runs(source);
    if (runs.empty()) continue;
    const Rect rect{formula.rect.left, top, formula.rect.right, top + kTextLinePitch};
    top = rect.bottom;
    make_unseen_side_by_side(runs, rect, ground);
    PageObject paragraph(ObjectType::kParagraph, rect, formula.confidence, formula.num);
    paragraph.tag = formula.tag;
    auto body = std::make_unique<TextObject>();
    body->rect = rect;
    body->horizontal_alignment = nimbel::common::AlignmentType::kLeft;
    body->left_indent = text.left_indent;
    body->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    body->line_spacing = kTextLinePitch;
    nimbel::common::TextLine line;
    line.rect = rect;
    line.spans = std::move(runs);
    body->lines.push_back(std::move(line));
    paragraph.payload = std::move(body);
    paragraphs.push_back(std::move(paragraph));
  }
  return paragraphs;
}

// The object's box in the pixels of a page raster of `scale` points per pixel.
Rect raster_box(const PageObject& object, float scale) {
  return {object.rect.left / scale, object.rect.top / scale, object.rect.right / scale, object.rect.bottom / scale};
}

// Crops a formula without a picture yet out of the page raster into its inline picture.
void attach_formula_image(const cv::Mat& raster, float scale, PageObject& object) {
  TextObject* text = formula_text(object);
  if (text == nullptr || !text->images.empty()) return;
  const cv::Mat crop = utils::VelCVUtils::image_crop(raster, raster_box(object, scale));
  ImageObject image;
  if (!utils::VelCVUtils::mat_to_image_object(crop, image, object.rect)) return;
  image.placement_mode = 2;
  image.wrap_type = nimbel::common::ImageWrapType::kInline;
  image.shows_page_paths = true;
  text->images.push_back(std::move(image));
}

// A formula turned into its picture paragraph at `index` of `list`, and the paragraphs of its
// text that go in after it.
struct PicturedFormula {
  std::vector<PageObject>* list = nullptr;
  std::size_t index = 0;
  std::vector<PageObject> text;
};

// Other text loses its characters inside a formula's picture.
void remove_chars_under_pictures(const std::vector<std::vector<PageObject>*>& lists,
                                 const std::vector<PicturedFormula>& pictured) {
  const auto is_picture = [&pictured](const std::vector<PageObject>* list, std::size_t index) {
    return std::any_of(pictured.begin(), pictured.end(),
                       [&](const PicturedFormula& f) { return f.list == list && f.index == index; });
  };
  for (std::vector<PageObject>* list : lists) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      TextObject* text = (*list)[i].get_text();
      if (text == nullptr || is_picture(list, i)) continue;
      for (const PicturedFormula& formula : pictured) {
        const Rect& area = (*formula.list)[formula.index].rect;
        if ((*list)[i].rect.intersect(area, 0.0f)) text->remove_chars_in_rect(area);
      }
    }
  }
}

}  // namespace

void PDFLayout::prepare_formula_images(nimbel::common::Page& page) {
  const cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  for (PageObject& object : page.objects) attach_formula_image(raster, page.image_scale, object);
}

void PDFLayout::picture_display_formulas(nimbel::common::Page& page,
                                         const PageRasterSource& page_raster) {
  const std::vector<std::size_t> formulas = group_display_formulas(page);
  if (formulas.empty()) return;
  cv::Mat raster;
  if (page_raster) {
    std::vector<Rect> crops;
    for (std::size_t index : formulas) crops.push_back(raster_box(page.objects[index], page.image_scale));
    raster = page_raster(crops);
  } else {
    raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  }
  for (std::size_t index : formulas) attach_formula_image(raster, page.image_scale, page.objects[index]);
}

void PDFLayout::process_formula_for_image(nimbel::common::Page& page) {
  std::vector<PicturedFormula> pictured;
  const auto lists = flow_object_containers(page);
  for (std::vector<PageObject>* list : lists) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      PageObject& object = (*list)[i];
      TextObject* text = formula_text(object);
      if (text == nullptr || text->images.empty()) continue;
      std::vector<PageObject> characters = text_paragraphs(object, *text, picture_ground(text->images.front()));
      object = image_paragraph(object, *text);
      pictured.push_back({list, i, std::move(characters)});
    }
  }
  if (pictured.empty()) return;
  remove_chars_under_pictures(lists, pictured);
  // From the last, so the places of the earlier ones hold.
  for (auto formula = pictured.rbegin(); formula != pictured.rend(); ++formula) {
    const auto after = formula->list->begin() + static_cast<std::ptrdiff_t>(formula->index + 1);
    formula->list->insert(after, std::make_move_iterator(formula->text.begin()),
                          std::make_move_iterator(formula->text.end()));
  }
}

}  // namespace morvent::core
