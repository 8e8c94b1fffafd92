/*
 * Writes the title of a catalogue entry into a menu paragraph in one of two layouts: text spans
 * mixed with inline images, or a number, a tab and the title proper. Both entry points accept only
 * an entry with exactly one text line, and they return false before appending anything, so a
 * refused entry leaves the paragraph as it was. The image layout writes all spans but the last,
 * which is the page number; the numbered layout cuts the line by character position instead.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/maker/catalogue_number_gap.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_span_text.h"
#include "docx/model/menu_paragraph.h"
#include "model/ooxml_units.h"
#include "model/span_text.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using CatalogueBody = nimbel::common::CatalogueObject::CatalogueBody;
using nimbel::common::ImageObject;
using nimbel::common::TextSpan;

struct EncodedImage {
  std::vector<std::uint8_t> bytes;
  std::string extension;
};

// A span that stands for an inline image: no link, no text, a valid image index.
bool is_image_placeholder(const TextSpan& span, std::size_t image_count) {
  return !span.style.hyperlink && !span.style.internal_link && span.text.empty() && span.image_index >= 0 &&
         static_cast<std::size_t>(span.image_index) < image_count;
}

// Every image is named by exactly one of the title spans (all spans but the page number).
bool images_named_once(const std::vector<TextSpan>& spans, std::size_t image_count) {
  // Counting per image catches a missing one as well as a repeated one: for two images, the spans
  // text, image 0, image 1, page number give {1, 1} and pass, while image 1 in the last place
  // gives {1, 0} and fails.
  std::vector<int> named(image_count, 0);
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
    if (is_image_placeholder(spans[i], image_count)) ++named[static_cast<std::size_t>(spans[i].image_index)];
  }
  for (int count : named) {
    if (count != 1) return false;
  }
  return true;
}

bool encode_image_by_object(const ImageObject& image, EncodedImage& out) {
  // A fourth channel is alpha, which PNG keeps and JPEG cannot store.
  out.extension = image.channels >= 4 ? "png" : "jpg";
  std::vector<unsigned char> encoded;
  if (!utils::VelCVUtils::encode_image_by_object(image, out.extension, encoded)) return false;
  out.bytes.assign(encoded.begin(), encoded.end());
  return true;
}

std::int64_t emu(float points) {
  using nimbel::common::kEmuPerPoint;
  // The product is cut toward zero, not rounded; 10.5 points at 12,700 EMU each give 133,350.
  return std::int64_t{static_cast<std::int32_t>(points * kEmuPerPoint)};
}

}  // namespace

bool DocxMaker::append_catalogue_ordered_title(razizov::model::MenuParagraph& paragraph, const CatalogueBody& entry) {
  const std::vector<ImageObject>& images = entry.text.images;
  if (images.empty() || entry.text.lines.size() != 1 || entry.text.lines.front().spans.size() < 2) return false;
  const std::vector<TextSpan>& spans = entry.text.lines.front().spans;
  if (!images_named_once(spans, images.size())) return false;
  std::vector<EncodedImage> encoded(images.size());
  // Every image is encoded before the first append, since a failure halfway would leave a partial
  // title behind a false result.
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!encode_image_by_object(images[i], encoded[i])) return false;
  }
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
    const TextSpan& span = spans[i];
    if (!is_image_placeholder(span, images.size())) {
      set_text_style(paragraph.appendOrderedTitleText(get_span_text_for_docx_export(span)), span, true, false);
      continue;
    }
    const auto index = static_cast<std::size_t>(span.image_index);
    const nimbel::common::Rect& box = images[index].rect;
    razizov::model::Image& picture = paragraph.appendOrderedTitleImage(
        encoded[index].bytes, encoded[index].extension, emu(box.right - box.left), emu(box.bottom - box.top));
    const float offset = span.style.baseline_shift;
    // lround needs a finite value, and shifts of 0.01 or less count as none. Doubling turns points
    // into half points, so 1.5 becomes 3.
    if (std::isfinite(offset) && std::fabs(offset) > 0.01f) {
      picture.baselineShift = static_cast<std::int32_t>(std::lround(2.0f * offset));
    }
    output_containers_[&picture] = SourceOutputContainer::kInlineRun;
  }
  return true;
}

bool DocxMaker::append_catalogue_numbered_title(razizov::model::MenuParagraph& paragraph,
                                                const CatalogueBody& entry) {
  if (entry.text.lines.size() != 1) return false;
  const nimbel::common::TextLine& line = entry.text.lines.front();
  const std::size_t title_chars = catalogue_title_chars(line, entry.page_text.size());
  const std::optional<CatalogueNumberGap> gap = find_catalogue_number_gap(line, title_chars);
  if (!gap) return false;
  // The characters between number_end and title_begin are left out; the tab takes their place.
  append_catalogue_title_slice(paragraph, line, 0, gap->number_end);
  paragraph.appendOrderedTitleTab();
  append_catalogue_title_slice(paragraph, line, gap->title_begin, title_chars);
  // Counted in twentieths of a point: an indent of 20 with the title at 100 and the number at 72
  // gives (20 + 28) * 20 = 960.
  paragraph.titleTabPosition =
      static_cast<std::int32_t>(std::lround((entry.text.left_indent + gap->title_left - gap->number_left) * 20.0f));
  return true;
}

// Both bounds are character positions in the whole line, with `to` excluded. For spans of 3 and 5
// characters, the slice 2 to 6 takes the last character of the first span and the first three of
// the second.
void DocxMaker::append_catalogue_title_slice(razizov::model::MenuParagraph& paragraph,
                                             const nimbel::common::TextLine& line, std::size_t from, std::size_t to) {
  std::size_t offset = 0;
  for (const TextSpan& span : line.spans) {
    const std::size_t begin = offset;
    offset += span.chars.size();
    if (offset <= from || begin >= to) continue;
    TextSpan piece = span;
    // Only a span that crosses a bound is cut and has its text set again; a whole one keeps the
    // text it came with.
    if (begin < from || offset > to) {
      piece.chars.assign(span.chars.begin() + static_cast<std::ptrdiff_t>(std::max(from, begin) - begin),
                         span.chars.begin() + static_cast<std::ptrdiff_t>(std::min(to, offset) - begin));
      utils::set_span_text(piece);
    }
    set_text_style(paragraph.appendOrderedTitleText(get_span_text_for_docx_export(piece)), span, true, false);
  }
}

}  // namespace morvent::conversion::docx
