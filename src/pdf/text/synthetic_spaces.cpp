/*
 * Recovers word spaces that a page draws as text objects covering no area. The first step turns
 * each such object into a space char, measured with its font and placed in the top-down
 * coordinates of the spans. The second puts each space into the span whose neighbouring chars fit
 * its baseline best, or drops it when whitespace is already there. Spaces are inserted one after
 * another, so each sees the spans as the earlier ones left them.
 */
#include "pdf/text/synthetic_spaces.h"

#include "model/text_code_points.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_text_utils.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Bounds below this size in both directions: the object covers no area.
constexpr float kNoArea = 0.01f;
// Share of the glyph height above the baseline when the font's ascent is unusable.
constexpr float kDefaultAscentShare = 0.8f;

bool is_whitespace(std::uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kWordSpaces); }

bool covers_no_area(engine::FPDF_PAGEOBJECT object) {
  // An object without bounds does not count as blank, and neither does one that is flat in a
  // single direction only.
  const std::optional<engine::FS_RECTF> box = engine::object_bounds(object);
  return box && std::fabs(box->right - box->left) < kNoArea &&
         std::fabs(box->top - box->bottom) < kNoArea;
}

// Ascent / (ascent - descent) of the font, in thousandths of an em.
float ascent_share(engine::FPDF_FONT font) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  // Both start at 0, so a value the font does not supply leads to the default share or counts as
  // no descent.
  float ascent = 0, descent = 0;
  api->FPDFFont_GetAscent(font, 1000.0f, &ascent);
  api->FPDFFont_GetDescent(font, 1000.0f, &descent);
  if (ascent < 1.0f || ascent - descent < 1.0f) return kDefaultAscentShare;
  // Descent is negative below the baseline: 750 and -250 give 750 / 1000 = 0.75.
  return ascent / (ascent - descent);
}

// The space drawn by a blank text object; none when its font gives the space no width.
std::optional<Char> object_space(engine::FPDF_PAGEOBJECT object, engine::FPDF_FONT font,
                                 const TextMatrix& pm, float page_height) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  float size = 0, width = 0;
  if (!api->FPDFTextObj_GetFontSize(object, &size)) return std::nullopt;
  const std::optional<engine::FS_MATRIX> m = engine::object_matrix(object);
  // Written as !(width > 0) so that NaN is rejected too.
  if (!m || !api->FPDFFont_GetGlyphWidth(font, 0x20, size, &width) || !(width > 0) ||
      !std::isfinite(width)) {
    return std::nullopt;
  }
  const TextMatrix text{m->a, m->b, m->c, m->d, m->e, m->f};
  // The space's box stands on the baseline, one advance wide and one font size high, and passes
  // through the object's matrix before the page's.
  const CharRect box = CharRect{0, 0, width, size}.transformed(text).transformed(pm);
  double x = 0, y = 0;
  text.apply(0, 0, x, y);
  pm.apply(x, y, x, y);
  Char space;
  space.char_code = 0x20;
  space.code_point = 0x20;
  space.keep = true;
  space.generated = true;
  // Page y grows upwards, span y downwards. On a page 842 high, a box from 700 up to 712 gets top
  // 130 and bottom 142.
  space.origin = {static_cast<float>(x), static_cast<float>(page_height - y)};
  space.box = {static_cast<float>(box.left), static_cast<float>(page_height - box.top),
               static_cast<float>(box.right), static_cast<float>(page_height - box.bottom)};
  // A box turned flat or upside down still gets a positive height, so ascent stays above zero.
  const float h = std::max(space.box.height(), 0.001f);
  const float r = ascent_share(font);
  // The two parts add up to the height: 12 at a share of 0.75 gives ascent 9 and descent -3.
  space.ascent = r * h;
  space.descent = -(1.0f - r) * h;
  return space;
}

float centre_x(const Rect& r) { return (r.left + r.right) * 0.5f; }

// Where the space would go in the span: before its first char starting right of the space's
// centre, provided a char before it ends within the space on its line and the char after
// does not start left of it.
std::optional<std::size_t> insertion_position(const TextSpan& span, const Char& space) {
  // For a space from 50 to 53 the centre is 51.5: after a char ending at 50 and before one
  // starting at 53, the position is between them.
  const float c = centre_x(space.box);
  std::size_t pos = 0;
  while (pos < span.chars.size() && !(span.chars[pos].box.left > c)) ++pos;
  // A space is never put in front of a span's first char, so callers can rely on a char at pos -
  // 1. The position past the last char is allowed.
  if (pos == 0) return std::nullopt;
  const Char& before = span.chars[pos - 1];
  if (!before.box.is_overlap_on_y(space.box, 0.0f) || before.box.right > space.box.right) return std::nullopt;
  if (pos < span.chars.size() && span.chars[pos].box.left < space.box.left) return std::nullopt;
  return pos;
}

bool is_considered(const TextSpan& span, const Char& space, float w) {
  // The slack of one space width lets a space just past the end of a span still reach it.
  const float c = centre_x(space.box);
  return !span.chars.empty() && span.rect.is_overlap_on_y(space.box, 0.0f) && c >= span.rect.left - w &&
         c <= span.rect.right + w;
}

bool has_whitespace_at(const TextSpan& span, const Char& space) {
  for (const Char& c : span.chars) {
    if (is_whitespace(c.code_point) && c.box.intersect(space.box, 0.0f)) return true;
  }
  return false;
}

float baseline_distance(const TextSpan& span, std::size_t pos, const Char& space) {
  // The nearer neighbour decides, so a raised char on one side does not spoil the match: distances
  // of 3 and 0 give 0.
  float d = std::fabs(span.chars[pos - 1].origin.y - space.origin.y);
  if (pos < span.chars.size()) d = std::min(d, std::fabs(span.chars[pos].origin.y - space.origin.y));
  return d;
}

// Beside whitespace, or just past the second of two identical boxes (a ligature's tail)
// that reaches well into the space.
bool is_blocked(const TextSpan& span, std::size_t pos, const Char& space, float w) {
  const Char& before = span.chars[pos - 1];
  if (is_whitespace(before.code_point)) return true;
  if (pos < span.chars.size() && is_whitespace(span.chars[pos].code_point)) return true;
  // With the space starting at 50 and 4 wide, a shared box ending beyond 52 blocks it.
  return pos >= 2 && span.chars[pos - 2].box == before.box && before.box.right > space.box.left + 0.5f * w;
}

void insert_space(std::vector<TextSpan>& spans, const Char& space) {
  // Keeps the slack and the overlap limit above zero for a space without width.
  const float w = std::max(space.box.width(), 0.001f);
  std::optional<std::pair<std::size_t, std::size_t>> best;  // span, position
  float best_distance = std::numeric_limits<float>::infinity();
  float best_edge = std::numeric_limits<float>::infinity();
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const TextSpan& span = spans[s];
    if (!is_considered(span, space, w)) continue;
    // Ends the whole search, even if an earlier span already offered a position: the gap has its
    // whitespace.
    if (has_whitespace_at(span, space)) return;
    const std::optional<std::size_t> pos = insertion_position(span, space);
    if (!pos) continue;
    const float distance = baseline_distance(span, *pos, space);
    const float edge = std::fabs(space.box.left - span.chars[*pos - 1].box.right);
    // Baseline distance comes first, and the gap to the char before only breaks exact ties. If
    // both are equal the earlier span stays.
    if (distance < best_distance || (distance == best_distance && edge < best_edge)) {
      best = std::make_pair(s, *pos);
      best_distance = distance;
      best_edge = edge;
    }
  }
  if (!best) return;
  TextSpan& span = spans[best->first];
  const std::size_t pos = best->second;
  // Tested on the winner alone: a blocked space is dropped, not moved to the next best span.
  if (is_blocked(span, pos, space, w)) return;
  Char inserted = space;
  // The space has no index of its own from object_space, so it borrows that of the char before it.
  inserted.char_index = span.chars[pos - 1].char_index;
  span.chars.insert(span.chars.begin() + static_cast<std::ptrdiff_t>(pos), inserted);
  // Count, rect and text all follow from the chars and must be renewed together; the next space is
  // matched against this rect.
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect.union_rect(inserted.box, false);
  utils::PDFUtils::set_span_text(span);
}

}  // namespace

std::vector<Char> whitespace_object_spaces(engine::FPDF_PAGE page,
                                           const std::unordered_set<engine::FPDF_PAGEOBJECT>& painted,
                                           const TextMatrix& page_matrix, float page_height) {
  std::vector<Char> spaces;
  if (page == nullptr) return spaces;
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::set<std::pair<long, long>> positions;
  for (engine::FPDF_PAGEOBJECT object : engine::page_holder(page).objects()) {
    // Masking out the clip bit makes invisible text that also clips count as invisible. Objects in
    // `painted` are left out as well.
    if (object == nullptr || api->FPDFPageObj_GetType(object) != engine::kFpdfPageObjText ||
        painted.contains(object) ||
        (api->FPDFTextObj_GetTextRenderMode(object) & ~engine::kFpdfTextRenderClipBit) ==
            engine::kFpdfTextRenderInvisible) {
      continue;
    }
    engine::FPDF_FONT font = api->FPDFTextObj_GetFont(object);
    if (font == nullptr || !covers_no_area(object)) continue;
    const std::optional<Char> space = object_space(object, font, page_matrix, page_height);
    // Spaces are told apart by origin rounded to tenths: x of 100.02 and 100.04 both become 1000,
    // so at the same y only the first is kept.
    if (space && positions.emplace(std::lroundf(10 * space->origin.x), std::lroundf(10 * space->origin.y)).second) {
      spaces.push_back(*space);
    }
  }
  return spaces;
}

void insert_synthetic_spaces(std::vector<TextSpan>& spans, const std::vector<Char>& spaces) {
  // An overlapping later space finds the one just inserted and is dropped, so the order of
  // `spaces` can matter.
  for (const Char& space : spaces) insert_space(spans, space);
}

}  // namespace morvent::base
