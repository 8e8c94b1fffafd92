// The source-object steps of page extraction: the loaded page's object index, and the paint
// order of the text objects stamped on the extracted chars.
#include "model/page.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/text/page_text_extractor.h"

namespace morvent::base {
namespace {

// The char's source id and paint order from the text object that painted text-page char
// `char_index`; unchanged when that object has no text record with a paint order.
void stamp_source_order(nimbel::common::Char& c, const PdfPageObjectIndex& index,
                        const std::vector<engine::FPDF_PAGEOBJECT>& sources) {
  if (c.char_index < 0 || static_cast<std::size_t>(c.char_index) >= sources.size()) return;
  const std::uint32_t id =
      index.find_source_id(sources[static_cast<std::size_t>(c.char_index)]);
  const PdfSourceObjectRecord* record = index.find_record(id);
  if (record == nullptr || record->type != PdfSourceObjectType::kText ||
      record->paint_order == kNoSourcePaintOrder) {
    return;
  }
  c.source_object_id = id;
  c.source_order = static_cast<std::int32_t>(record->paint_order);
}

}  // namespace

std::unique_ptr<PdfPageObjectIndex> PDFManager::create_page_object_index(
    const PdfSourceFileFingerprint& fingerprint) {
  if (get_page() == nullptr) return nullptr;
  std::unique_ptr<PdfPageObjectIndex>& built = reader_state().page_object_index;
  if (built && built->fingerprint == fingerprint) return std::move(built);
  built.reset();
  return std::make_unique<PdfPageObjectIndex>(get_page(), get_text_page(),
                                              static_cast<std::uint32_t>(current_page_index()),
                                              fingerprint);
}

void PDFManager::attach_page_text_source_order(nimbel::common::Page& page,
                                               const PdfPageObjectIndex& index) {
  std::vector<engine::FPDF_PAGEOBJECT>& sources = current_text_char_source_objects();
  for (std::vector<nimbel::common::TextSpan>* spans : {&page.spans, &page.rotated_spans}) {
    for (nimbel::common::TextSpan& span : *spans) {
      for (nimbel::common::Char& c : span.chars) stamp_source_order(c, index, sources);
    }
  }
  sources.clear();
}

}  // namespace morvent::base
