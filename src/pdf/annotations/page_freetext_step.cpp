// The FreeText step of page extraction: typed text of FreeText annotations as paragraph objects
// grouped in one floating block laid over the page.
#include <optional>
#include <string>

#include "model/page.h"
#include "model/string_utils.h"
#include "pdf/annotations/annotation_geometry.h"
#include "pdf/annotations/freetext_style.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/widget_appearance_text.h"
#include "pdf/widget_scratch_copy.h"
#include "utils/text_chars.h"

namespace morvent::base {
namespace {

using engine::FPDF_ANNOTATION;
using nimbel::common::Rect;

// Counted in bytes, so it allows at most 524288 UTF-16 units.
constexpr unsigned long kMaxAnnotationTextBytes = 1 << 20;

// A value that cannot be read comes back as an empty string, so callers treat it like an empty
// entry. Needs the engine lock, which get_page_freetext holds.
std::u16string annotation_text(FPDF_ANNOTATION annot, const char* key) {
  return read_engine_text(
             [&](engine::FPDF_WCHAR* buffer, unsigned long length) {
               return engine::pdfium_api()->FPDFAnnot_GetStringValue(annot, key, buffer, length);
             },
             kMaxAnnotationTextBytes)
      .value_or(std::u16string());
}

std::string annotation_utf8(FPDF_ANNOTATION annot, const char* key) {
  const std::u16string text = annotation_text(annot, key);
  return utils::StringUtils::utf16_to_utf8(reinterpret_cast<const unsigned short*>(text.data()),
                                           static_cast<int>(text.size()));
}

// One paragraph of the annotation's contents in a single line over the annotation box.
nimbel::common::TextObject freetext_object(const std::wstring& contents, const Rect& box,
                                           FPDF_ANNOTATION annot) {
  nimbel::common::TextSpan span;
  apply_freetext_style(annotation_utf8(annot, "DA"), annotation_utf8(annot, "RC"), span.style);
  utils::TextChars::wstring2chars(contents, box, span.chars);
  for (nimbel::common::Char& c : span.chars) c.origin = {c.box.left, c.box.top};
  // Counted from the contents, not from the characters laid out in span.chars.
  span.char_count = static_cast<int32_t>(contents.size());
  span.rect = box;
  nimbel::common::TextLine line;
  line.rotation = 0.0f;
  line.horizontal = true;
  line.rect = box;
  // The span, and below it the line, is moved into its parent, so its fields have to be complete
  // by this point.
  line.spans.push_back(std::move(span));
  nimbel::common::TextObject object;
  object.rect = box;
  object.lines.push_back(std::move(line));
  return object;
}

}  // namespace

// Decides whether a FreeText annotation is more than its text; true keeps it out of
// get_page_freetext. Null, another subtype and an appearance without objects all give false.
bool PDFManager::freetext_appearance_has_painted_non_text(engine::FPDF_ANNOTATION annot) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (annot == nullptr || api->FPDFAnnot_GetSubtype(annot) != engine::kFpdfAnnotFreeText) {
    return false;
  }
  const int count = api->FPDFAnnot_GetObjectCount(annot);
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT object = api->FPDFAnnot_GetObject(annot, i);
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjText) continue;
    // Images, shadings and nested forms count as painted without a closer look; only paths are
    // examined further.
    if (type != engine::kFpdfPageObjPath) return true;
    int fill_mode = engine::kFpdfFillNone;
    engine::FPDF_BOOL stroke = 0;
    // The result is not tested: the initial values mean no fill and no stroke, so a path whose
    // mode cannot be read counts as unpainted. Paths that only clip end up the same way.
    api->FPDFPath_GetDrawMode(object, &fill_mode, &stroke);
    if (fill_mode != engine::kFpdfFillNone || stroke != 0) return true;
  }
  return false;
}

void PDFManager::get_page_freetext(nimbel::common::Page& page, nimbel::common::Document&) {
  if (get_annotation_count() <= 0) return;  // nothing to ask the engine for
  std::vector<nimbel::common::PageObject> members;
  {
    // The inner scope releases the lock before the block is assembled, which needs no engine call.
    engine::EngineLock lock;
    engine::FPDF_PAGE engine_page = get_page();
    const engine::PdfiumApi* api = engine::pdfium_api();
    if (engine_page == nullptr || api == nullptr) return;
    const int count = api->FPDFPage_GetAnnotCount(engine_page);
    for (int i = 0; i < count; ++i) {
      const engine::ScopedAnnotation annot = engine::open_annotation(engine_page, i);
      if (!annot || api->FPDFAnnot_GetSubtype(annot.get()) != engine::kFpdfAnnotFreeText ||
          freetext_appearance_has_painted_non_text(annot.get())) {
        continue;
      }
      // Surrogate pairs are joined first, so D83D DE00 becomes the single code point 1F600 and not
      // two characters.
      const std::u32string code_points =
          utf16_code_points(annotation_text(annot.get(), "Contents"));
      engine::FS_RECTF r{};
      // An annotation without contents or without a readable rectangle is skipped and leaves no
      // empty paragraph behind.
      if (code_points.empty() || api->FPDFAnnot_GetRect(annot.get(), &r) == 0) continue;
      const Rect box =
          annotation_box({r.left, r.bottom, r.right, r.top}, get_page_matrix(), get_page_height());
      const std::wstring contents(code_points.begin(), code_points.end());
      // Has to happen while annot is open, because freetext_object reads "DA" and "RC" from it.
      auto object =
          std::make_unique<nimbel::common::TextObject>(freetext_object(contents, box, annot.get()));
      members.emplace_back(nimbel::common::ObjectType::kParagraph, box, 1.0f, -1);
      members.back().payload = std::move(object);
    }
  }
  // A page without such text gets no floating block at all.
  if (members.empty()) return;
  nimbel::common::FatObject block;
  // The block's rectangle grows over its members' boxes; this has to run before the members are
  // moved into the block.
  for (const nimbel::common::PageObject& member : members)
    block.rect.union_rect(member.rect, false);
  block.members = std::move(members);
  page.fat_objects.push_back(std::move(block));
}

}  // namespace morvent::base
