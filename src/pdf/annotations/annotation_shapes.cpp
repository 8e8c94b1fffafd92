// The annotation step of page extraction: text-markup, line and square annotations become fills
// and strokes, link annotations become hyperlinks with their targets, and the appearances the
// page shows become annotation images.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "model/page.h"
#include "model/vel_logger.h"
#include "pdf/annotations/annotation_geometry.h"
#include "pdf/annotations/annotation_images.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"

namespace morvent::base {
namespace {

using engine::FPDF_ANNOTATION;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// What an engine subtype maps to: the shape kind, and which of the annotation's colour entries
// annotation_color asks for. The defaults make an unlisted subtype kUnclassified, which
// add_annotation drops.
struct ShapeInfo {
  ShapeType type = ShapeType::kUnclassified;
  int color_kind = engine::kFpdfAnnotColor;
};

// Engine annotation subtypes that become shapes or links.
ShapeInfo shape_info(int subtype) {
  constexpr int kLine = 4, kSquare = 5, kHighlight = 9, kUnderline = 10, kSquiggly = 11,
                kStrikeOut = 12;
  switch (subtype) {
    case kHighlight:
      return {ShapeType::kHighlight};
    case kUnderline:
      return {ShapeType::kUnderline};
    case kStrikeOut:
      return {ShapeType::kStrikeOut};
    case engine::kFpdfAnnotLink:
      // Links read the interior colour; the other cases keep the default colour kind of ShapeInfo.
      return {ShapeType::kLink, engine::kFpdfAnnotInteriorColor};
    case kLine:
    case kSquare:
      return {ShapeType::kLineOrSquare};
    case kSquiggly:
      return {ShapeType::kSquiggly};
    default:
      return {};
  }
}

// Truncates instead of rounding, so 127.5 becomes 127. The finiteness test comes first because
// clamp hands a NaN back unchanged, and converting that to int is undefined.
int channel(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

// The engine writes products of the colour entries into unsigned channels: a negative entry
// arrives wrapped.
int channel(unsigned int value) { return channel(static_cast<double>(static_cast<int>(value))); }

// The colour of an annotation drawn through its appearance: that of its first painted path.
std::optional<Color> appearance_color(FPDF_ANNOTATION annot) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int count = api->FPDFAnnot_GetObjectCount(annot);
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT object = api->FPDFAnnot_GetObject(annot, i);
    int fill_mode = 0;
    engine::FPDF_BOOL stroke = 0;
    // The draw mode is asked for only once the object is known to be a path. Text, images and
    // paths whose mode cannot be read are passed over, and the search goes on with the next
    // object.
    if (object == nullptr || api->FPDFPageObj_GetType(object) != engine::kFpdfPageObjPath ||
        api->FPDFPath_GetDrawMode(object, &fill_mode, &stroke) == 0) {
      continue;
    }
    unsigned int r = 0, g = 0, b = 0, a = 0;
    // A filled path answers with its fill even when it is also stroked. A path with neither, such
    // as one that only clips, leaves this false and the loop moves on.
    const bool read =
        fill_mode != engine::kFpdfFillNone
            ? api->FPDFPageObj_GetFillColor(object, &r, &g, &b, &a) != 0
            : stroke != 0 && api->FPDFPageObj_GetStrokeColor(object, &r, &g, &b, &a) != 0;
    if (read) return Color{channel(r), channel(g), channel(b), 255};
  }
  return std::nullopt;
}

// Colour from the annotation's colour entry (or, when the engine keeps it in the appearance,
// from there) and opacity from "CA"; every channel in 0..255.
Color annotation_color(FPDF_ANNOTATION annot, int color_kind) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  Color color;
  unsigned int r = 0, g = 0, b = 0, a = 0;
  if (api->FPDFAnnot_GetColor(annot, color_kind, &r, &g, &b, &a) != 0) {
    color = {channel(r), channel(g), channel(b), 255};
  } else {
    color = appearance_color(annot).value_or(Color{});
  }
  float opacity = 1.0f;
  if (api->FPDFAnnot_GetNumberValue(annot, "CA", &opacity) != 0) {
    // Only alpha is replaced, and only when the entry exists: 0.5 gives 127.5 and then 127, while
    // 1.7 gives 433.5 and is clamped to 255.
    color.a = channel(static_cast<double>(opacity) * 255.0);
  }
  return color;
}

// Read from the manager once per page and passed down by reference, so the helpers need no
// PDFManager. The document handle is borrowed: nothing here closes it.
struct PageFrame {
  TextMatrix matrix;
  float height = 0.0f;
  int page_count = 0;
  engine::FPDF_DOCUMENT document = nullptr;
};

// Asks twice: first without a buffer for the byte count, which includes the terminating NUL, then
// for the bytes. An address of 11 characters reports 12, fills 12 and is cut back to 11. A length
// of zero or over the limit gives an empty string.
std::string action_uri(engine::FPDF_DOCUMENT document, engine::FPDF_ACTION action) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  constexpr unsigned long kMaxUriBytes = 1 << 16;
  const unsigned long length = api->FPDFAction_GetURIPath(document, action, nullptr, 0);
  if (length == 0 || length > kMaxUriBytes) return {};
  std::string uri(length, '\0');
  api->FPDFAction_GetURIPath(document, action, uri.data(), length);
  uri.resize(uri.find('\0'));
  return uri;
}

// An internal link's target: page index (inside the document) and the "XYZ" point.
void add_internal_link(engine::FPDF_DEST dest, const Rect& rect, const Color& color,
                       const PageFrame& frame, nimbel::common::Page& page,
                       nimbel::common::Document& document) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int target = api->FPDFDest_GetDestPageIndex(frame.document, dest);
  // The engine answers -1 for a destination it cannot resolve to a page. This test has to stay
  // ahead of page_points[target] below, which uses the number as an index.
  if (target < 0 || target >= frame.page_count) {
    log_format(kLogDebug, "Link dropped. reason=target-page-outside-document page={}", target);
    return;
  }
  nimbel::common::Point point;
  unsigned long count = 0;
  float params[4] = {};
  // Only an XYZ view supplies a point, x first and then y. With another view the point keeps its
  // default and the link still leads to its page.
  if (api->FPDFDest_GetView(dest, &count, params) == engine::kFpdfDestViewXyz && count >= 2) {
    // Drops the fraction towards zero, 72.9 to 72 and -3.7 to -3, and turns a non-finite value
    // into 0.
    const auto coordinate = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
    point = {coordinate(params[0]), coordinate(params[1])};
  }
  page.annotations.links.push_back({rect, ShapeType::kLink, color, point, target, {}});
  // Filed under the page the link lands on, not the page it sits on. A link with three
  // quadrilaterals adds three entries here, as it does to the page's links.
  document.page_points[target].push_back(point);
}

// A URI action yields a link with an address and page index -1. A GoTo action, or a link without
// an action, goes through add_internal_link. Other action types leave dest null and add nothing.
void add_link(FPDF_ANNOTATION annot, const Rect& rect, const Color& color, const PageFrame& frame,
              nimbel::common::Page& page, nimbel::common::Document& document) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  engine::FPDF_LINK link = api->FPDFAnnot_GetLink(annot);
  if (link == nullptr) return;
  engine::FPDF_ACTION action = api->FPDFLink_GetAction(link);
  engine::FPDF_DEST dest = nullptr;
  if (action == nullptr) {
    dest = api->FPDFLink_GetDest(frame.document, link);
  } else if (api->FPDFAction_GetType(action) == engine::kFpdfActionUri) {
    page.annotations.links.push_back(
        {rect, ShapeType::kLink, color, {}, -1, action_uri(frame.document, action)});
    return;
  } else if (api->FPDFAction_GetType(action) == engine::kFpdfActionGoTo) {
    dest = api->FPDFAction_GetDest(frame.document, action);
    // A GoTo action without a usable destination falls back on the link's own.
    if (dest == nullptr) dest = api->FPDFLink_GetDest(frame.document, link);
  }
  if (dest != nullptr) add_internal_link(dest, rect, color, frame, page, document);
}

// Runs once per box, so one annotation can add several shapes. The height is taken as bottom minus
// top, which expects a rect whose y grows downwards.
void add_shape(FPDF_ANNOTATION annot, const ShapeInfo& info, const Rect& rect, const Color& color,
               const PageFrame& frame, nimbel::common::Page& page,
               nimbel::common::Document& document) {
  switch (info.type) {
    case ShapeType::kHighlight:
      page.annotations.fills.push_back({rect, info.type, color});
      return;
    case ShapeType::kUnderline:
    case ShapeType::kStrikeOut:
    case ShapeType::kLineOrSquare:
    case ShapeType::kSquiggly: {
      const float width = rect.right - rect.left;
      // A box 100 wide with top 40 and bottom 42 gets thickness 2. One no wider than 0.001 gets
      // its width instead, so a box of zero width has thickness 0.
      const float thickness = width > 0.001f ? rect.bottom - rect.top : width;
      page.annotations.strokes.push_back(
          {rect, info.type, color, thickness, {rect.left, rect.bottom}, {rect.right, rect.top}});
      return;
    }
    case ShapeType::kLink:
      add_link(annot, rect, color, frame, page, document);
      return;
    default:
      return;
  }
}

void add_annotation(FPDF_ANNOTATION annot, const PageFrame& frame, nimbel::common::Page& page,
                    nimbel::common::Document& document) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const ShapeInfo info = shape_info(api->FPDFAnnot_GetSubtype(annot));
  // Leaves before any colour is read, so unlisted subtypes cost a single engine call.
  if (info.type == ShapeType::kUnclassified) return;
  const Color color = annotation_color(annot, info.color_kind);
  // Once the key exists the quadrilaterals alone decide: with none readable nothing is added, and
  // the annotation's rectangle is not tried.
  if (api->FPDFAnnot_HasKey(annot, "QuadPoints") != 0) {
    const std::size_t quads = api->FPDFAnnot_CountAttachmentPoints(annot);
    for (std::size_t q = 0; q < quads; ++q) {
      engine::FS_QUADPOINTSF p{};
      if (api->FPDFAnnot_GetAttachmentPoints(annot, q, &p) == 0) continue;
      // Taking the extremes makes the result independent of the order in which a producer wrote
      // the corners; a slanted quadrilateral becomes its upright bounding box.
      const CharRect box{std::min({p.x1, p.x2, p.x3, p.x4}), std::min({p.y1, p.y2, p.y3, p.y4}),
                         std::max({p.x1, p.x2, p.x3, p.x4}), std::max({p.y1, p.y2, p.y3, p.y4})};
      add_shape(annot, info, annotation_box(box, frame.matrix, frame.height), color, frame, page,
                document);
    }
    return;
  }
  engine::FS_RECTF r{};
  // Without quadrilaterals only links use the rectangle. Lines and squares add no shape then and
  // are left to the image path in get_page_annots.
  if (info.type != ShapeType::kLink || api->FPDFAnnot_GetRect(annot, &r) == 0) return;
  add_shape(annot, info,
            annotation_box({r.left, r.bottom, r.right, r.top}, frame.matrix, frame.height), color,
            frame, page, document);
}

}  // namespace

void PDFManager::get_page_annots(nimbel::common::Page& page, nimbel::common::Document& document) {
  if (get_annotation_count() <= 0) return;  // nothing to ask the engine for
  // Held to the end of the function, because the page handle, the per-annotation calls and
  // render_annots all depend on it.
  engine::EngineLock lock;
  engine::FPDF_PAGE engine_page = get_page();
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (engine_page == nullptr || api == nullptr) return;
  const PageFrame frame{get_page_matrix(), get_page_height(), get_page_count(), get_document()};
  const int count = api->FPDFPage_GetAnnotCount(engine_page);
  // Indices rather than handles, since each annotation handle lives for one pass of the loop. They
  // stay in ascending page order.
  std::vector<int> drawn;
  for (int i = 0; i < count; ++i) {
    const engine::ScopedAnnotation annot = engine::open_annotation(engine_page, i);
    if (!annot) continue;
    add_annotation(annot.get(), frame, page, document);
    // Asked separately from the shape step: a line without quadrilaterals has added no stroke
    // above and can still be drawn as an image here.
    if (annotation_renders_as_image(annot.get())) drawn.push_back(i);
  }
  for (nimbel::common::ImageObject& image :
       render_annots(engine_page, frame.document, drawn, frame.matrix, frame.height)) {
    page.images.push_back(std::move(image));
  }
}

}  // namespace morvent::base
