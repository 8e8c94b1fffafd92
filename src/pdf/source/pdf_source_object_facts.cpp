/*
 * Turns one engine page object into a display box, a set of flags and a content hash. The shared
 * facts (type, rectangle, colours, clip) are read once into a small struct, from which all three
 * results are derived, with further engine calls for details specific to a type. The fingerprint
 * can also be made alone through the same code, so it can be compared with one recorded earlier.
 * The order and width of the values fed to the hasher are part of the result: changing either
 * changes the hashes.
 */
#include "pdf/source/pdf_source_object_facts.h"

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine_font_facts.h"
#include "pdf/page_char_records.h"
#include "pdf/source/fnv1a_hasher.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace morvent::base {
namespace {

using engine::FPDF_PAGEOBJECT;
using engine::FPDF_PATHSEGMENT;

// The smallest non-zero alpha, 1/255 or about 0.004, lies well above this, so in effect only alpha
// 0 counts as invisible.
constexpr float kVisibleAlpha = 1e-6f;
constexpr int kUnknownSegment = -1;
constexpr float kAlphaScale = 255.0f;

const engine::PdfiumApi& api() { return *engine::pdfium_api(); }

// Left, bottom, right, top in the engine's y-up spaces.
struct EngineBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  // Strict comparisons: a box with no width or no height has no area, nor does the default box
  // that stands for missing bounds.
  bool has_area() const { return left < right && bottom < top; }
};

struct Colour {
  bool present = false;
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  std::uint32_t colour_ref() const {
    // Red sits in the lowest byte: r 0x12, g 0x34, b 0x56 give 0x563412. Alpha is left out and
    // hashed separately.
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
  }
  // The engine reports alpha with the colour; without a colour the object counts as opaque.
  float alpha() const { return present ? static_cast<float>(a) / kAlphaScale : 1.0f; }
};

using ColourGetter = engine::FPDF_BOOL (*)(FPDF_PAGEOBJECT, unsigned int*, unsigned int*,
                                           unsigned int*, unsigned int*);

Colour read_colour(FPDF_PAGEOBJECT object, ColourGetter getter) {
  unsigned int r = 0, g = 0, b = 0, a = 0;
  if (!getter(object, &r, &g, &b, &a)) return {};
  // Clamped before narrowing, since 256 would otherwise wrap to 0.
  auto channel = [](unsigned int v) { return static_cast<std::uint8_t>(std::min(v, 255u)); };
  return {true, channel(r), channel(g), channel(b), channel(a)};
}

Colour fill_colour(FPDF_PAGEOBJECT object) {
  return read_colour(object, api().FPDFPageObj_GetFillColor);
}
Colour stroke_colour(FPDF_PAGEOBJECT object) {
  return read_colour(object, api().FPDFPageObj_GetStrokeColor);
}

EngineBox object_rect(FPDF_PAGEOBJECT object) {
  const std::optional<engine::FS_RECTF> box = engine::object_bounds(object);
  if (!box) return {};
  return {box->left, box->bottom, box->right, box->top};
}

struct SegmentPoint {
  float x = 0, y = 0;
  int type = kUnknownSegment;
  bool close = false;
};

SegmentPoint read_segment(FPDF_PATHSEGMENT segment) {
  SegmentPoint point;
  // A missing segment still yields a point, at the origin with the unknown type, so the number of
  // points hashed matches the count written before them.
  if (segment == nullptr) return point;
  api().FPDFPathSegment_GetPoint(segment, &point.x, &point.y);
  point.type = api().FPDFPathSegment_GetType(segment);
  point.close = api().FPDFPathSegment_GetClose(segment) != 0;
  return point;
}

// Calls `visit` with each point of a path of `count` segments fetched by `segment_at`.
template <typename SegmentAt, typename Visit>
void for_each_point(int count, SegmentAt segment_at, Visit visit) {
  for (int i = 0; i < count; ++i) visit(read_segment(segment_at(i)));
}

template <typename SegmentAt>
void hash_point_block(Fnv1aHasher& hasher, int count, SegmentAt segment_at) {
  // The count goes first so that points of neighbouring paths cannot be regrouped into the same
  // byte sequence. A negative count is hashed as 0, and the loop then visits nothing.
  hasher.count(static_cast<std::size_t>(std::max(count, 0)));
  for_each_point(count, segment_at, [&](const SegmentPoint& p) {
    hasher.f32(p.x);
    hasher.f32(p.y);
    hasher.byte(static_cast<std::uint8_t>(p.type));
    hasher.flag(p.close);
  });
}

struct ClipFacts {
  engine::FPDF_CLIPPATH clip = nullptr;
  bool present = false;
  int path_count = 0;
  // The intersection of the clip paths' point bounds; unknown without paths (text clips only).
  bool box_known = false;
  EngineBox box;
};

ClipFacts read_clip(FPDF_PAGEOBJECT object) {
  ClipFacts facts;
  facts.clip = api().FPDFPageObj_GetClipPath(object);
  // No clip handle and a negative path count both end as "not present". A count of 0 is a present
  // clip whose box is unknown, which leaves the object's box uncut.
  const int count = facts.clip ? api().FPDFClipPath_CountPaths(facts.clip) : -1;
  if (count < 0) return facts;
  facts.present = true;
  facts.path_count = count;
  facts.box_known = count > 0;
  for (int path = 0; path < count; ++path) {
    // Starts inverted, so a clip path without points keeps a box without area. Intersecting with
    // it gives left at least 1 and right at most 0, which clips everything away.
    EngineBox bounds{1, 1, 0, 0};
    bool first = true;
    const int segments = api().FPDFClipPath_CountPathSegments(facts.clip, path);
    for_each_point(
        segments, [&](int i) { return api().FPDFClipPath_GetPathSegment(facts.clip, path, i); },
        [&](const SegmentPoint& p) {
          bounds = first ? EngineBox{p.x, p.y, p.x, p.y}
                         : EngineBox{std::min(bounds.left, p.x), std::min(bounds.bottom, p.y),
                                     std::max(bounds.right, p.x), std::max(bounds.top, p.y)};
          first = false;
        });
    // The first path sets the box, because intersecting with the zero default would lose it. Later
    // paths shrink it: 0..10 and 4..20 leave 4..10.
    facts.box = path == 0 ? bounds
                          : EngineBox{std::max(facts.box.left, bounds.left),
                                      std::max(facts.box.bottom, bounds.bottom),
                                      std::min(facts.box.right, bounds.right),
                                      std::min(facts.box.top, bounds.top)};
  }
  return facts;
}

// What the box, the flags and the fingerprint all read, read once.
struct ObjectReads {
  int type = 0;
  EngineBox rect;
  Colour fill;
  Colour stroke;
  ClipFacts clip;
};

ObjectReads read_object(FPDF_PAGEOBJECT object) {
  return {api().FPDFPageObj_GetType(object), object_rect(object), fill_colour(object),
          stroke_colour(object), read_clip(object)};
}

// Maps all four corners, since a rotation or flip can make any of them the extreme one. With the
// matrix {1, 0, 0, -1, 0, 800}, a box from bottom 700 to top 750 becomes top 50, bottom 100: y
// grows downwards in the result.
PdfSourceObjectBBox to_display_box(const EngineBox& box, const PdfSourceMatrix& m) {
  const std::array<std::array<float, 2>, 4> corners{
      {{box.left, box.bottom}, {box.right, box.bottom}, {box.left, box.top}, {box.right, box.top}}};
  PdfSourceObjectBBox out{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const float x = m.a * corners[i][0] + m.c * corners[i][1] + m.e;
    const float y = m.b * corners[i][0] + m.d * corners[i][1] + m.f;
    out = i == 0 ? PdfSourceObjectBBox{x, y, x, y}
                 : PdfSourceObjectBBox{std::min(out.left, x), std::min(out.top, y),
                                       std::max(out.right, x), std::max(out.bottom, y)};
  }
  return out;
}

struct DrawMode {
  int fill_mode = engine::kFpdfFillNone;
  bool stroke = false;
};

DrawMode path_draw_mode(FPDF_PAGEOBJECT object) {
  DrawMode mode;
  engine::FPDF_BOOL stroke = 0;
  // On failure a fresh default is returned, neither filling nor stroking, whatever the call may
  // have written to `mode`.
  if (!api().FPDFPath_GetDrawMode(object, &mode.fill_mode, &stroke)) return {};
  mode.stroke = stroke != 0;
  return mode;
}

// Whether a text render mode fills and strokes its glyphs (neither when invisible).
struct TextInk {
  bool fill = false, stroke = false;
};

TextInk text_ink(int render_mode) {
  // With the clip bit masked off, a mode that also adds the glyphs to the clip inks like its plain
  // counterpart. Clip-only text falls to the default, as invisible text does.
  switch (render_mode & ~engine::kFpdfTextRenderClipBit) {
    case engine::kFpdfTextRenderFill: return {true, false};
    case engine::kFpdfTextRenderStroke: return {false, true};
    case engine::kFpdfTextRenderFillStroke: return {true, true};
    default: return {};
  }
}

bool text_paints(int render_mode, float fill_alpha, float stroke_alpha) {
  // PDF defines render modes 0 to 7. Any other value counts as painting whatever the alphas, so an
  // unreadable mode does not make text look invisible.
  if (render_mode < 0 || render_mode > 7) return true;
  const TextInk ink = text_ink(render_mode);
  return (ink.fill && fill_alpha > kVisibleAlpha) || (ink.stroke && stroke_alpha > kVisibleAlpha);
}

bool path_paints(const DrawMode& mode, float fill_alpha, float stroke_alpha) {
  return (mode.fill_mode != engine::kFpdfFillNone && fill_alpha > kVisibleAlpha) ||
         (mode.stroke && stroke_alpha > kVisibleAlpha);
}

// A painting fill or stroke without an RGB colour: the engine gives none for pattern colours.
bool paints_pattern(FPDF_PAGEOBJECT object, const ObjectReads& reads) {
  if (reads.type == engine::kFpdfPageObjPath) {
    const DrawMode mode = path_draw_mode(object);
    return (mode.fill_mode != engine::kFpdfFillNone && !reads.fill.present) ||
           (mode.stroke && !reads.stroke.present);
  }
  if (reads.type == engine::kFpdfPageObjText) {
    const TextInk ink = text_ink(api().FPDFTextObj_GetTextRenderMode(object));
    return (ink.fill && !reads.fill.present) || (ink.stroke && !reads.stroke.present);
  }
  return false;
}

std::uint32_t transparency_flags(FPDF_PAGEOBJECT object, int type, float fill_alpha,
                                 float stroke_alpha) {
  if (!api().FPDFPageObj_HasTransparency(object)) return 0;
  // The comparison with 1 is exact because 255 / 255 is exactly 1. A fill alpha of 128 returns 0
  // here even if a mask is present too, as the two cannot be told apart.
  if (fill_alpha < 1.0f || stroke_alpha < 1.0f) return 0;  // explained by constant alpha
  return type == engine::kFpdfPageObjForm ? flag_bit(PdfSourceObjectFlag::kTransparencyGroup)
                                          : flag_bit(PdfSourceObjectFlag::kSoftMask);
}

void hash_colour(Fnv1aHasher& hasher, const Colour& colour) {
  hasher.flag(colour.present);
  if (!colour.present) return;
  hasher.flag(false);  // pattern colours report no colour at all
  // Both flags are constants here, yet they feed the hash, so removing either would change the
  // hash of objects that have a colour.
  hasher.flag(true);
  hasher.u32(colour.colour_ref());
}

void hash_paint_style(Fnv1aHasher& hasher, FPDF_PAGEOBJECT object, const ObjectReads& reads) {
  hash_colour(hasher, reads.fill);
  hash_colour(hasher, reads.stroke);
  // Width and phase start at 0 so that a getter that writes nothing still leaves a fixed value to
  // hash.
  float width = 0;
  api().FPDFPageObj_GetStrokeWidth(object, &width);
  hasher.f32(width);
  hasher.byte(static_cast<std::uint8_t>(api().FPDFPageObj_GetLineCap(object)));
  hasher.byte(static_cast<std::uint8_t>(api().FPDFPageObj_GetLineJoin(object)));
  float phase = 0;
  api().FPDFPageObj_GetDashPhase(object, &phase);
  hasher.f32(phase);
  const int dash_count = api().FPDFPageObj_GetDashCount(object);
  // Solid lines add nothing after the phase.
  if (dash_count <= 0) return;
  std::vector<float> dashes(static_cast<std::size_t>(dash_count), 0.0f);
  if (!api().FPDFPageObj_GetDashArray(object, dashes.data(), dashes.size())) return;
  for (float dash : dashes) hasher.f32(dash);
}

// Called only for a present clip, so the path count is not negative. The points are fetched from
// the engine again, because only their combined box was kept. A clip without paths contributes the
// zero box and a count of 0.
void hash_clip(Fnv1aHasher& hasher, const ClipFacts& clip) {
  hasher.rect(clip.box.left, clip.box.bottom, clip.box.right, clip.box.top);
  hasher.count(static_cast<std::size_t>(clip.path_count));
  for (int path = 0; path < clip.path_count; ++path) {
    hash_point_block(hasher, api().FPDFClipPath_CountPathSegments(clip.clip, path),
                     [&](int i) { return api().FPDFClipPath_GetPathSegment(clip.clip, path, i); });
  }
}

// The font's base name, from the loaded text page's font facts when one of its chars uses it.
void hash_font_name(Fnv1aHasher& hasher, engine::FPDF_FONT font) {
  // Both sources have to yield the same name for a font; otherwise an object's hash would depend
  // on whether its font facts happened to be loaded. The engine is asked only when they are not,
  // and `read` has to stay alive because `name` may refer to it.
  const PageFontFacts* loaded = loaded_font_facts(font);
  const std::string read = loaded == nullptr ? font_base_name(font) : std::string();
  const std::string& name = loaded != nullptr ? loaded->base_name : read;
  hasher.count(name.size());
  hasher.bytes(name);
}

// Adds what is specific to the type, after the type byte and shared facts already hashed. The hash
// identifies an object by its appearance settings, not its full content: the characters of a text,
// the pixels of an image and the children of a form are not read. Two images with equal pixel
// size, matrix and shared facts therefore hash alike.
void hash_type_block(Fnv1aHasher& hasher, FPDF_PAGEOBJECT object, const ObjectReads& reads) {
  switch (reads.type) {
    case engine::kFpdfPageObjText: {
      hash_paint_style(hasher, object, reads);
      hasher.byte(static_cast<std::uint8_t>(api().FPDFTextObj_GetTextRenderMode(object)));
      hasher.matrix(source_object_matrix(object));
      float size = 0;
      api().FPDFTextObj_GetFontSize(object, &size);
      hasher.f32(size);
      hash_font_name(hasher, api().FPDFTextObj_GetFont(object));
      return;
    }
    case engine::kFpdfPageObjPath: {
      hash_paint_style(hasher, object, reads);
      hasher.matrix(source_object_matrix(object));
      const DrawMode mode = path_draw_mode(object);
      hasher.flag(mode.stroke);
      hasher.byte(static_cast<std::uint8_t>(mode.fill_mode));
      hash_point_block(hasher, api().FPDFPath_CountSegments(object),
                       [&](int i) { return api().FPDFPath_GetPathSegment(object, i); });
      return;
    }
    case engine::kFpdfPageObjImage: {
      hasher.matrix(source_object_matrix(object));
      unsigned int width = 0, height = 0;
      api().FPDFImageObj_GetImagePixelSize(object, &width, &height);
      hasher.u32(width);
      hasher.u32(height);
      return;
    }
    case engine::kFpdfPageObjShading:
      hasher.matrix(source_object_matrix(object));
      return;
    case engine::kFpdfPageObjForm:
      hasher.matrix(source_object_matrix(object));
      // Only the number of direct children enters, so a change inside a child leaves this part of
      // the form's hash as it was.
      hasher.count(static_cast<std::size_t>(std::max(api().FPDFFormObj_CountObjects(object), 0)));
      return;
    default:
      return;
  }
}

PdfSourceObjectBBox display_bbox(const ObjectReads& reads, const PdfSourceMatrix& to_display) {
  const PdfSourceObjectBBox shape = reads.rect.has_area() ? to_display_box(reads.rect, to_display)
                                                          : PdfSourceObjectBBox{};
  // Without a known clip box there is nothing to cut with, and the shape is returned whole.
  if (!reads.clip.present || !reads.clip.box_known) return shape;
  const PdfSourceObjectBBox cut = reads.clip.box.has_area()
                                      ? to_display_box(reads.clip.box, to_display)
                                      : PdfSourceObjectBBox{};
  // The overlap is taken in display space, after both boxes are mapped. A shape spanning 10..60
  // cut by 40..100 leaves 40..60. One spanning 10..30 gives the inverted 40..30, which is replaced
  // by the zero box so that callers see one form of empty.
  const PdfSourceObjectBBox both{std::max(shape.left, cut.left), std::max(shape.top, cut.top),
                                 std::min(shape.right, cut.right),
                                 std::min(shape.bottom, cut.bottom)};
  return both.is_empty() ? PdfSourceObjectBBox{} : both;
}

// Visibility depends on the type: text needs characters as well as ink, paths need a painting fill
// or stroke, and images and shadings go by fill alpha alone. Forms get neither visibility flag.
// The clip flag is set independently of type.
std::uint32_t object_flags(FPDF_PAGEOBJECT object, const ObjectReads& reads, bool has_characters) {
  const float fill_alpha = reads.fill.alpha();
  const float stroke_alpha = reads.stroke.alpha();
  std::uint32_t flags = 0;
  switch (reads.type) {
    case engine::kFpdfPageObjText:
      if (has_characters &&
          text_paints(api().FPDFTextObj_GetTextRenderMode(object), fill_alpha, stroke_alpha)) {
        flags |= flag_bit(PdfSourceObjectFlag::kVisibleText);
      }
      break;
    case engine::kFpdfPageObjPath:
      if (path_paints(path_draw_mode(object), fill_alpha, stroke_alpha)) {
        flags |= flag_bit(PdfSourceObjectFlag::kVisiblePaint);
      }
      break;
    case engine::kFpdfPageObjImage:
    case engine::kFpdfPageObjShading:
      if (fill_alpha > kVisibleAlpha) flags |= flag_bit(PdfSourceObjectFlag::kVisiblePaint);
      break;
    default:
      break;
  }
  if (reads.clip.present) flags |= flag_bit(PdfSourceObjectFlag::kHasClip);
  if (paints_pattern(object, reads)) flags |= flag_bit(PdfSourceObjectFlag::kPatternPaint);
  flags |= transparency_flags(object, reads.type, fill_alpha, stroke_alpha);
  return flags;
}

PdfSourceObjectFingerprint object_fingerprint(FPDF_PAGEOBJECT object, const ObjectReads& reads) {
  PdfSourceObjectFingerprint fingerprint;
  fingerprint.kind = source_object_type(reads.type);
  fingerprint.content_stream = -1;

  Fnv1aHasher hasher;
  // The raw engine type is hashed, so a type that `kind` folds into path still differs from a real
  // path.
  hasher.byte(static_cast<std::uint8_t>(reads.type));
  hasher.rect(reads.rect.left, reads.rect.bottom, reads.rect.right, reads.rect.top);
  hasher.f32(reads.fill.alpha());
  hasher.f32(reads.stroke.alpha());
  hasher.flag(api().FPDFPageObj_HasTransparency(object) != 0);
  // The presence flag precedes the optional clip block, so clipped and unclipped objects differ
  // even when the clip has no paths.
  hasher.flag(reads.clip.present);
  if (reads.clip.present) hash_clip(hasher, reads.clip);
  hash_type_block(hasher, object, reads);
  fingerprint.content_hash = hasher.value();
  return fingerprint;
}

}  // namespace

// Applies `first`, then `second`; the order matters. Scaling by 2 and then moving by 5 gives e =
// 5, so x becomes 2x + 5. The other way round e = 5 * 2 = 10, so x becomes 2x + 10.
PdfSourceMatrix concat_matrices(const PdfSourceMatrix& first, const PdfSourceMatrix& second) {
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e,
          first.e * second.b + first.f * second.d + second.f};
}

PdfSourceMatrix source_object_matrix(FPDF_PAGEOBJECT object) {
  const std::optional<engine::FS_MATRIX> m = engine::object_matrix(object);
  if (!m) return {};
  return {m->a, m->b, m->c, m->d, m->e, m->f};
}

PdfSourceObjectType source_object_type(int engine_type) {
  switch (engine_type) {
    case engine::kFpdfPageObjText: return PdfSourceObjectType::kText;
    case engine::kFpdfPageObjImage: return PdfSourceObjectType::kImage;
    case engine::kFpdfPageObjShading: return PdfSourceObjectType::kShading;
    case engine::kFpdfPageObjForm: return PdfSourceObjectType::kForm;
    // Engine types not listed above are recorded as paths too.
    default: return PdfSourceObjectType::kPath;
  }
}

SourceObjectFacts read_source_object_facts(FPDF_PAGEOBJECT object,
                                           const PdfSourceMatrix& to_display,
                                           bool has_characters) {
  // One read serves all three results, so they agree on the same rectangle, colours and clip.
  // `has_characters` affects only the visible-text flag.
  const ObjectReads reads = read_object(object);
  return {display_bbox(reads, to_display), object_flags(object, reads, has_characters),
          object_fingerprint(object, reads)};
}

// Needs neither the display matrix nor the character information, so the result rests on the
// object alone and can be compared across loads of the page.
PdfSourceObjectFingerprint make_source_object_fingerprint(FPDF_PAGEOBJECT object) {
  return object_fingerprint(object, read_object(object));
}

}  // namespace morvent::base
