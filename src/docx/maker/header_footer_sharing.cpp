/*
 * Decides whether two written bands have the same content, following their pointers and comparing
 * what lies behind them. same_band_content works down from objects to texts, images, lines, spans
 * and characters, and the first difference ends the comparison with false. Coordinates are
 * compared exactly, so boxes that differ by a rounding error count as different. A field that is
 * not compared here cannot keep two bands apart, so a new field that affects the written result
 * has to be added.
 */
#include "docx/maker/header_footer_sharing.h"

#include <algorithm>

#include "docx/maker/band_drawings.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Char;
using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::ResolvedFontPlanSnapshot;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

bool same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

template <typename T, typename Equal>
bool same_list(const std::vector<T>& a, const std::vector<T>& b, Equal equal) {
  // This form of std::equal takes both ends, so a list does not equal a longer one that begins
  // with it, and neither is read past its end. Order counts, and two empty lists are equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), equal);
}

bool same_header(const Object& a, const Object& b) {
  return a.type == b.type && same(a.rect, b.rect) && a.tag == b.tag &&
         a.horizontal_alignment == b.horizontal_alignment && a.vertical_alignment == b.vertical_alignment &&
         a.left_indent == b.left_indent && a.right_indent == b.right_indent && a.space_before == b.space_before &&
         a.space_after == b.space_after;
}

bool same_char(const Char& a, const Char& b) {
  return a.code_point == b.code_point && a.alt_code == b.alt_code && same(a.box, b.box) &&
         a.origin.x == b.origin.x && a.origin.y == b.origin.y;
}

bool same_plan(const ResolvedFontPlanSnapshot& a, const ResolvedFontPlanSnapshot& b) {
  return a.present == b.present && a.measured_family == b.measured_family && a.half_points == b.half_points &&
         a.horizontal_scale == b.horizontal_scale && a.spacing_twips == b.spacing_twips &&
         a.mean_natural_advance == b.mean_natural_advance;
}

bool same_overlay(const TextInlineOverlay& a, const TextInlineOverlay& b) {
  return a.kind == b.kind && same(a.rect, b.rect) && a.text == b.text && a.denominator == b.denominator &&
         a.style == b.style;
}

bool same_span(const TextSpan& a, const TextSpan& b) {
  return a.text == b.text && a.tabs_before() == b.tabs_before() && a.is_ocr == b.is_ocr &&
         a.source_line_id == b.source_line_id && a.image_index == b.image_index && same(a.rect, b.rect) &&
         a.style == b.style && a.style.has_char_spacing == b.style.has_char_spacing && same_plan(a.font_plan, b.font_plan) &&
         same_list(a.chars, b.chars, same_char) && same_list(a.overlays, b.overlays, same_overlay);
}

bool same_line(const TextLine& a, const TextLine& b) {
  return a.line_end_flag == b.line_end_flag && a.rotation == b.rotation && a.horizontal == b.horizontal &&
         same(a.rect, b.rect) && a.marks == b.marks && same_list(a.spans, b.spans, same_span);
}

// Images inside a text come here without passing through same_object, hence the header test.
// Images spilled to different paths differ even if the data behind the paths matches. The pixels
// stand last, so that long comparison runs only when the rest agrees.
bool same_image(const ImageObject& a, const ImageObject& b) {
  return same_header(a, b) && a.width == b.width && a.height == b.height && a.channels == b.channels &&
         a.wrap_type == b.wrap_type && a.overlay_z_order == b.overlay_z_order && a.spilled == b.spilled &&
         a.spill_path == b.spill_path && a.pixels == b.pixels;
}

// Single values stand before the lists, so a different indent ends the test before a line is read.
bool same_text(const TextObject& a, const TextObject& b) {
  return same_header(a, b) && a.line_spacing_type == b.line_spacing_type && a.line_spacing == b.line_spacing &&
         a.first_line_indent == b.first_line_indent && a.hanging_indent == b.hanging_indent &&
         a.has_first_line_indent == b.has_first_line_indent && a.has_hanging_indent == b.has_hanging_indent &&
         a.spacing_extra == b.spacing_extra && a.auto_space_de == b.auto_space_de &&
         a.auto_space_dn == b.auto_space_dn && a.suppress_spacing == b.suppress_spacing &&
         a.suppress_indents == b.suppress_indents && a.suppress_tabs == b.suppress_tabs &&
         a.fills_container == b.fills_container && a.rotation == b.rotation && same(a.frame_rect, b.frame_rect) &&
         a.tab_stops == b.tab_stops && same_list(a.lines, b.lines, same_line) &&
         same_list(a.images, b.images, same_image);
}

bool same_object(const PageObject& a, const PageObject& b) {
  if (!same_header(a, b)) return false;
  // Equal type tags alone are not relied on: `b` must also yield a text before it is dereferenced.
  if (const TextObject* text = a.get_text()) return b.get_text() != nullptr && same_text(*text, *b.get_text());
  if (const ImageObject* image = a.get_image()) return b.get_image() != nullptr && same_image(*image, *b.get_image());
  // An object that is neither text nor image equals nothing, not even itself, so a band that holds
  // one does not match any band.
  return false;
}

}  // namespace

bool same_band_content(const WrittenBand& a, const WrittenBand& b) {
  // The object and drawing pointers are dereferenced without a test, so the lists must not hold
  // null. The same objects in another order make the bands differ.
  return a.placement == b.placement &&
         same_list(a.objects, b.objects,
                   [](const PageObject* x, const PageObject* y) { return same_object(*x, *y); }) &&
         same_list(a.drawings, b.drawings, [](const auto* x, const auto* y) { return same_drawing(*x, *y); });
}

}  // namespace morvent::conversion::docx
