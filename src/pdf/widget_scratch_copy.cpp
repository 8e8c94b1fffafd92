#include "pdf/widget_scratch_copy.h"

#include "pdf/engine/pdfium_library.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace morvent::base {
namespace {

using engine::pdfium_api;

constexpr unsigned long kMaxAppearanceBytes = 4ul << 20;  // UTF-16 bytes of one appearance
constexpr int kMaxFormDepth = 64;  // nesting followed when collecting text objects
constexpr int kFlagPrint = 4;

struct MemorySink : engine::FPDF_FILEWRITE {
  std::string data;
  std::size_t limit = 0;
  bool overflow = false;
};

int write_to_memory(engine::FPDF_FILEWRITE* self, const void* data, unsigned long size) {
  auto* sink = static_cast<MemorySink*>(self);
  if (size > sink->limit - sink->data.size()) {
    sink->overflow = true;
    return 0;
  }
  sink->data.append(static_cast<const char*>(data), size);
  return 1;
}

void collect_text_objects(engine::FPDF_PAGEOBJECT object, int owner, int depth,
                          std::unordered_map<engine::FPDF_PAGEOBJECT, int>& owners) {
  const engine::PdfiumApi* api = pdfium_api();
  const int type = api->FPDFPageObj_GetType(object);
  if (type == engine::kFpdfPageObjText) {
    owners.emplace(object, owner);
    return;
  }
  if (type != engine::kFpdfPageObjForm || depth >= kMaxFormDepth) return;
  const int count = api->FPDFFormObj_CountObjects(object);
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT child = api->FPDFFormObj_GetObject(object, static_cast<unsigned long>(i));
    if (child != nullptr) collect_text_objects(child, owner, depth + 1, owners);
  }
}

// Flattening appends one form object after the page's own objects that holds one form per
// annotation, in "Annots" order.
std::vector<engine::FPDF_PAGEOBJECT> flattened_forms(engine::FPDF_PAGE page, int before,
                                                      int after) {
  const engine::PdfiumApi* api = pdfium_api();
  std::vector<engine::FPDF_PAGEOBJECT> forms;
  if (after != before + 1) return forms;
  engine::FPDF_PAGEOBJECT holder = api->FPDFPage_GetObject(page, before);
  if (holder == nullptr || api->FPDFPageObj_GetType(holder) != engine::kFpdfPageObjForm) {
    return forms;
  }
  const int count = api->FPDFFormObj_CountObjects(holder);
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT form = api->FPDFFormObj_GetObject(holder, static_cast<unsigned long>(i));
    if (form == nullptr || api->FPDFPageObj_GetType(form) != engine::kFpdfPageObjForm) return {};
    forms.push_back(form);
  }
  return forms;
}

}  // namespace

void AnnotationCloser::operator()(engine::FpdfAnnotation* annot) const {
  pdfium_api()->FPDFPage_CloseAnnot(annot);
}

ScopedAnnotation open_annotation(engine::FPDF_PAGE page, int index) {
  return ScopedAnnotation(pdfium_api()->FPDFPage_GetAnnot(page, index));
}

std::optional<std::u16string> read_engine_text(const EngineTextCall& call,
                                               unsigned long max_bytes) {
  const unsigned long length = call(nullptr, 0);
  if (length < 2 || length > max_bytes) return std::nullopt;
  std::u16string buffer(length / 2, u'\0');
  if (call(reinterpret_cast<engine::FPDF_WCHAR*>(buffer.data()), length) != length) {
    return std::nullopt;
  }
  buffer.pop_back();  // the terminator
  return buffer;
}

std::u16string normal_appearance_content(engine::FPDF_ANNOTATION annot) {
  const engine::PdfiumApi* api = pdfium_api();
  return read_engine_text(
             [&](engine::FPDF_WCHAR* buffer, unsigned long length) {
               return api->FPDFAnnot_GetAP(annot, engine::kFpdfAnnotAppearanceNormal, buffer,
                                           length);
             },
             kMaxAppearanceBytes)
      .value_or(std::u16string());
}

ScopedFormEnvironment::ScopedFormEnvironment(engine::FPDF_DOCUMENT document) {
  handle_ = pdfium_api()->FPDFDOC_InitFormFillEnvironment(document, &info_);
}

ScopedFormEnvironment::~ScopedFormEnvironment() {
  const engine::PdfiumApi* api = pdfium_api();
  if (page_ != nullptr) api->FORM_OnBeforeClosePage(page_, handle_);
  if (handle_ != nullptr) api->FPDFDOC_ExitFormFillEnvironment(handle_);
}

void ScopedFormEnvironment::attach(engine::FPDF_PAGE page) {
  if (handle_ == nullptr || page_ != nullptr) return;
  page_ = page;
  pdfium_api()->FORM_OnAfterLoadPage(page_, handle_);
}

std::optional<std::string> ScratchDocument::save(engine::FPDF_DOCUMENT document,
                                                 std::size_t max_bytes) {
  MemorySink sink;
  sink.WriteBlock = write_to_memory;
  sink.limit = std::min<std::size_t>(max_bytes, std::numeric_limits<int>::max());
  if (pdfium_api()->FPDF_SaveAsCopy(document, &sink, engine::kFpdfSaveRemoveSecurity) == 0 ||
      sink.overflow) {
    return std::nullopt;
  }
  return std::move(sink.data);
}

ScratchDocument::ScratchDocument(const std::string& saved, int page_index)
    : page_index_(page_index) {
  const engine::PdfiumApi* api = pdfium_api();
  document_ = api->FPDF_LoadMemDocument(saved.data(), static_cast<int>(saved.size()), nullptr);
  if (document_ != nullptr) page_ = api->FPDF_LoadPage(document_, page_index_);
}

ScratchDocument::~ScratchDocument() {
  const engine::PdfiumApi* api = pdfium_api();
  if (page_ != nullptr) api->FPDF_ClosePage(page_);
  if (document_ != nullptr) api->FPDF_CloseDocument(document_);
}

std::optional<std::vector<int>> ScratchDocument::count_shown_characters(
    const std::vector<int>& annotations) {
  const engine::PdfiumApi* api = pdfium_api();
  if (page_ == nullptr || annotations.empty()) return std::nullopt;
  // Keep only the listed annotations, each drawn when flattened; removing from the back keeps
  // the remaining indices valid.
  for (int i = api->FPDFPage_GetAnnotCount(page_) - 1; i >= 0; --i) {
    if (!std::binary_search(annotations.begin(), annotations.end(), i)) {
      api->FPDFPage_RemoveAnnot(page_, i);
    } else if (ScopedAnnotation annot = open_annotation(page_, i)) {
      api->FPDFAnnot_SetFlags(annot.get(), kFlagPrint);
    }
  }
  if (api->FPDFPage_GetAnnotCount(page_) != static_cast<int>(annotations.size())) {
    return std::nullopt;
  }
  const int before = api->FPDFPage_CountObjects(page_);
  if (api->FPDFPage_Flatten(page_, engine::kFpdfFlattenNormalDisplay) !=
      engine::kFpdfFlattenSuccess) {
    return std::nullopt;
  }
  // The flattened content is read when the page loads again.
  api->FPDF_ClosePage(page_);
  page_ = api->FPDF_LoadPage(document_, page_index_);
  if (page_ == nullptr) return std::nullopt;
  const int after = api->FPDFPage_CountObjects(page_);
  const std::vector<engine::FPDF_PAGEOBJECT> forms = flattened_forms(page_, before, after);
  if (forms.size() != annotations.size()) return std::nullopt;

  std::unordered_map<engine::FPDF_PAGEOBJECT, int> owners;
  for (std::size_t k = 0; k < forms.size(); ++k) {
    collect_text_objects(forms[k], static_cast<int>(k), 0, owners);
  }
  std::vector<int> counts(annotations.size(), 0);
  engine::FPDF_TEXTPAGE text_page = api->FPDFText_LoadPage(page_);
  if (text_page == nullptr) return std::nullopt;
  const int chars = api->FPDFText_CountChars(text_page);
  for (int i = 0; i < chars; ++i) {
    if (api->FPDFText_IsGenerated(text_page, i) == 1) continue;
    const auto owner = owners.find(api->FPDFText_GetTextObject(text_page, i));
    if (owner != owners.end()) ++counts[static_cast<std::size_t>(owner->second)];
  }
  api->FPDFText_ClosePage(text_page);
  return counts;
}

}  // namespace morvent::base
