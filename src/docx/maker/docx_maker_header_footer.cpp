#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "docx/maker/docx_maker.h"
#include "docx/maker/header_footer_sharing.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PageObject;

// Content hash of a page's header or footer objects: equal content gives equal keys.
class HeaderFooterHash {
 public:
  // The tag is the starting state, so the same content hashed as a header and as a footer starts
  // from different values. The count goes in next, which makes an empty band a valid input with a
  // key of its own.
  HeaderFooterHash(std::uint64_t tag, std::size_t count) : h_(tag) {
    feed_int(static_cast<std::int64_t>(count));
  }

  std::uint64_t value() const { return h_; }

  void feed_placement(const std::array<int, 4>& placement) {
    for (const int value : placement) feed_int(value);
  }

  void feed_frame(const razizov::model::RectEmu& frame) {
    feed_int(frame.left), feed_int(frame.top), feed_int(frame.right), feed_int(frame.bottom);
  }

  void feed_object(const PageObject& object) {
    feed_int(static_cast<std::int64_t>(object.type));
    feed_rect(object.rect);
    if (const auto* text = object.get_text()) {
      feed_text(*text);
    } else if (const auto* image = object.get_image()) {
      feed_image(*image);
    } else {
      // Other kinds add only their type, rectangle and number. Tables or lists that differ inside
      // can therefore share a key, and the comparison of the stored band has to tell them apart.
      feed_int(object.num);
    }
  }

 private:
  static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
  static constexpr std::size_t kImageSampleBytes = 256;

  // Each step mixes in the state so far, so the order of the values matters: the same objects in
  // another order normally give another key.
  void feed(std::uint64_t v) { h_ ^= v + kGolden + (h_ << 12) + (h_ >> 4); }
  void feed_int(std::int64_t v) { feed(static_cast<std::uint64_t>(v)); }
  void feed_flag(bool v) { feed(v ? 1 : 0); }
  // 0.0 and -0.0 compare equal but differ in their bits, so both are fed as 0; otherwise equal
  // bands could get different keys and miss each other.
  void feed_float(float v) { feed(v == 0.0f ? 0 : std::bit_cast<std::uint32_t>(v)); }
  void feed_string(const std::string& v) { feed(std::hash<std::string>{}(v)); }
  void feed_rect(const nimbel::common::Rect& r) {
    feed_float(r.left), feed_float(r.top), feed_float(r.right), feed_float(r.bottom);
  }
  void feed_color(const nimbel::common::Color& c) {
    feed_int(c.r), feed_int(c.g), feed_int(c.b), feed_int(c.a);
  }

  void feed_text(const nimbel::common::TextObject& text) {
    feed_rect(text.rect);
    feed_float(text.line_spacing);
    feed_int(static_cast<std::int64_t>(text.line_spacing_type));
    feed_int(static_cast<std::int64_t>(text.horizontal_alignment));
    feed_int(static_cast<std::int64_t>(text.lines.size()));
    for (const auto& line : text.lines) {
      feed_rect(line.rect);
      feed_int(static_cast<std::int64_t>(line.spans.size()));
      for (const auto& span : line.spans) feed_span(span);
    }
  }

  void feed_span(const nimbel::common::TextSpan& span) {
    const nimbel::common::Style& style = span.style;
    feed_string(span.text);
    feed_int(span.tabs_before());
    feed_rect(span.rect);
    feed_flag(style.bold), feed_flag(style.italic), feed_flag(style.underline);
    feed_flag(style.strike_through), feed_flag(style.superscript), feed_flag(style.subscript);
    feed_flag(style.double_underline), feed_flag(style.double_strike);
    feed_flag(style.has_char_spacing);
    feed_float(style.font_size), feed_int(style.horizontal_scale), feed_float(style.char_spacing);
    feed_color(style.color);
    feed_string(style.font_family);
    // Feeding the count before the items marks where one list ends and the next begins; lines and
    // spans are handled the same way.
    feed_int(static_cast<std::int64_t>(span.chars.size()));
    for (const auto& ch : span.chars) {
      feed_int(ch.code_point);
      feed_rect(ch.box);
    }
  }

  void feed_image(const nimbel::common::ImageObject& image) {
    feed_rect(image.rect);
    feed_int(image.width), feed_int(image.height), feed_int(image.channels);
    feed_flag(image.spilled);
    // The path is fed only for a spilled image, as part of what identifies it.
    if (image.spilled) {
      for (const char c : image.spill_path) feed(static_cast<unsigned char>(c));
    }
    const std::size_t length = image.pixels.size();
    feed(length);
    // Only the ends of the pixel data are read, to keep large images cheap. With 1,000 bytes these
    // are 0 to 255 and 744 to 999; with 300 the two ranges overlap, and up to 256 bytes are read
    // once in full. A difference in the middle is not seen by the hash.
    const std::size_t head = std::min(length, kImageSampleBytes);
    for (std::size_t i = 0; i < head; ++i) feed(image.pixels[i]);
    if (length > kImageSampleBytes) {
      for (std::size_t i = length - kImageSampleBytes; i < length; ++i) feed(image.pixels[i]);
    }
  }

  std::uint64_t h_ = 0;
};

constexpr std::uint64_t kHeaderTag = 0x48454144;  // "HEAD"
constexpr std::uint64_t kFooterTag = 0x464F4F54;  // "FOOT"

std::uint64_t band_key(std::uint64_t tag, const WrittenBand& band) {
  HeaderFooterHash hash(tag, band.objects.size());
  for (const PageObject* object : band.objects) hash.feed_object(*object);
  // A drawing adds only its frame; its shapes and colours do not affect the key.
  for (const auto* drawing : band.drawings) hash.feed_frame(drawing->frame);
  hash.feed_placement(band.placement);
  return hash.value();
}

// The shared part of the band, or a new empty one owned by `owned` (and `created` set).
template <typename Part>
Part* find_or_create(const HeaderFooterSharing<Part>& sharing, std::vector<std::unique_ptr<Part>>& owned,
                     std::uint64_t key, const WrittenBand& band, bool& created) {
  Part* shared = sharing.find(key, band);
  created = shared == nullptr;
  // The returned pointer stays valid when `owned` grows, because the vector moves the unique_ptr
  // and not the part it holds.
  return created ? owned.emplace_back(std::make_unique<Part>()).get() : shared;
}

}  // namespace

// Flowing band text is placed from the section's margins and band distance: pages that differ
// in them by more than noise cannot share its part. The distance counts in half points.
std::array<int, 4> DocxMaker::band_placement(const nimbel::common::Page& page, bool header) {
  constexpr int kDistanceStep = 10;
  razizov::model::SectionPageSetup setup;
  fill_page_setup(page, setup);
  // A page without the setting counts as distance 0, as do missing margins below.
  const int distance = (header ? setup.headerDistance : setup.footerDistance).value_or(0);
  // Adding half a step rounds to the nearest half point: 708 twentieths give 71 and 704 give 70.
  // The margins must match exactly. Page height counts only for a footer, which is placed from the
  // bottom edge, so headers can be shared between pages of different heights.
  return {setup.marginLeft.value_or(0), setup.marginRight.value_or(0),
          (distance + kDistanceStep / 2) / kDistanceStep, header ? 0 : setup.pageHeight.value_or(0)};
}

// The band as its part is written: a running page number is its series' page field, whatever
// number the page prints; its frame follows the series' alignment, so only the side it stands
// on and its height (whole points) tell two pages' fields apart.
WrittenBand DocxMaker::written_band(std::size_t page_index, bool header) const {
  // The result holds pointers into pages_ and the page's drawings, so it is usable only while
  // those stay in place.
  const nimbel::common::Page& page = pages_[page_index];
  const std::vector<PageObject>& band = header ? page.header_objects : page.footer_objects;
  WrittenBand written;
  std::vector<std::size_t> fields;
  for (std::size_t i = 0; i < band.size(); ++i) {
    const auto [series, member] = find_band_page_number(static_cast<int>(page_index), static_cast<int>(i), header);
    // A page number object that is not text stays in the band as it is.
    if (series == nullptr || band[i].get_text() == nullptr) continue;
    fields.push_back(i);
    // Left and right are zeroed so that a wider number, such as 10 after 9, does not split the
    // pages; a top of 700.3 and one of 700.4 both become 700.
    const nimbel::common::Rect place{0.0f, std::round(band[i].rect.top), 0.0f, std::round(band[i].rect.bottom)};
    PageObject& field = written.stand_ins.emplace_back(band[i].type, place, 0.0f, -1);
    nimbel::common::TextSpan span;
    // The series is named by its index in page_number_series_, found by pointer subtraction, which
    // requires `series` to point into that vector. Series 0 with alignment 2 reads "page field 0
    // 2" on each of its pages.
    span.text = "page field " + std::to_string(series - page_number_series_.data()) + " " +
                std::to_string(member->alignment);
    nimbel::common::TextLine line;
    line.spans.push_back(std::move(span));
    field.get_text()->lines.push_back(std::move(line));
  }
  written.objects.reserve(band.size());
  std::size_t next_field = 0;
  for (std::size_t i = 0; i < band.size(); ++i) {
    const bool is_field = next_field < fields.size() && fields[next_field] == i;
    written.objects.push_back(is_field ? &written.stand_ins[next_field++] : &band[i]);
  }
  written.placement = band_placement(page, header);
  // band_drawings_ may be shorter than the page list; a page beyond its end gets no drawings.
  if (page_index < band_drawings_.size()) {
    const std::span<const razizov::model::DrawingPathGroupProperties> drawings = page_drawing_path_groups(page_index);
    const BandDrawings& bands = band_drawings_[page_index];
    for (const std::size_t g : header ? bands.header : bands.footer) written.drawings.push_back(&drawings[g]);
  }
  return written;
}

// Pages with the same header (footer) as written share one header (footer) part; the hash
// only narrows the parts whose stored band is compared.
void DocxMaker::bind_header_footer(const nimbel::common::Page& page, razizov::model::SectionBreak* opening) {
  const auto index = static_cast<std::size_t>(current_page_index_);
  const WrittenBand header_band = written_band(index, true);
  const WrittenBand footer_band = written_band(index, false);
  const HFIndividualKey header_key = band_key(kHeaderTag, header_band);
  const HFIndividualKey footer_key = band_key(kFooterTag, footer_band);
  bool new_header = false;
  bool new_footer = false;
  razizov::model::Header* header = find_or_create(header_sharing_, headers_, header_key, header_band, new_header);
  razizov::model::Footer* footer = find_or_create(footer_sharing_, footers_, footer_key, footer_band, new_footer);
  // With an opening section break the registration decides which pair is used, so the code below
  // works on its result and not on the parts found above.
  current_header_footer_ =
      opening != nullptr ? doc_.registerSectionForHeaderFooterReuse(opening, header, footer) : std::pair{header, footer};
  // A reused part already has its content; filling it again would write that content twice.
  if (new_header) {
    make_header_content(current_header_footer_.first, page);
    // Added after filling, and with the part that was really filled, so later pages that match
    // this band find a complete header.
    header_sharing_.add(header_key, header_band, current_header_footer_.first);
  }
  if (new_footer) {
    make_footer_content(current_header_footer_.second, page);
    footer_sharing_.add(footer_key, footer_band, current_header_footer_.second);
  }
}

}  // namespace morvent::conversion::docx
