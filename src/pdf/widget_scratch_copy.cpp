/*
 * Counts the characters that chosen annotations show by flattening them into a disposable copy of
 * their page and reading that page back through the engine's text layout. The copy comes either
 * from bytes made by save() or from importing one page into a new document. Counting drops the
 * other annotations, flattens, loads the page again and maps its text objects back to the
 * annotations by position. Counting changes the copy, so a ScratchDocument serves for one count.
 */
#include "pdf/widget_scratch_copy.h"

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace morvent::base {
namespace {

using engine::pdfium_api;

constexpr unsigned long kMaxAppearanceBytes = 4ul << 20;  // UTF-16 bytes of one appearance
constexpr int kFlagPrint = 4;

// The engine passes its callback the base pointer, and write_to_memory casts it back to reach
// these fields. `data` never grows beyond `limit`, so the subtraction that finds the remaining
// room cannot wrap.
struct MemorySink : engine::FPDF_FILEWRITE {
  std::string data;
  std::size_t limit = 0;
  bool overflow = false;
};

int write_to_memory(engine::FPDF_FILEWRITE* self, const void* data, unsigned long size) {
  auto* sink = static_cast<MemorySink*>(self);
  // With a limit of 100 and 90 bytes held, a block of 10 is taken, while a block of 11 sets
  // `overflow` and returns 0 to report failure.
  if (size > sink->limit - sink->data.size()) {
    sink->overflow = true;
    return 0;
  }
  sink->data.append(static_cast<const char*>(data), size);
  return 1;
}

// The text objects in `object` (itself or inside its forms), each mapped to `owner`. `depth`
// counts the forms entered above `object`.
void collect_text_objects(engine::FPDF_PAGEOBJECT object, int owner, int depth,
                          std::unordered_map<engine::FPDF_PAGEOBJECT, int>& owners) {
  const int type = pdfium_api()->FPDFPageObj_GetType(object);
  if (type == engine::kFpdfPageObjText) {
    owners.emplace(object, owner);
    return;
  }
  // The depth limit ends the recursion for deeply nested forms; text below it gets no owner and is
  // not counted.
  if (type != engine::kFpdfPageObjForm || depth >= engine::kMaxFormDepth) return;
  for (engine::FPDF_PAGEOBJECT child : engine::form_holder(object).objects()) {
    if (child != nullptr) collect_text_objects(child, owner, depth + 1, owners);
  }
}

// Flattening appends one form object after the page's own objects that holds one form per
// annotation, in "Annots" order.
std::vector<engine::FPDF_PAGEOBJECT> flattened_forms(const engine::PageObjectHolder& page,
                                                      int before, int after) {
  const engine::PdfiumApi* api = pdfium_api();
  // Exactly one new object is expected, at index `before`: with 5 objects before and 6 after, it
  // is object 5. An empty result makes the caller give up, as its annotation list is not empty.
  if (after != before + 1) return {};
  engine::FPDF_PAGEOBJECT holder = page.object(before);
  if (holder == nullptr || api->FPDFPageObj_GetType(holder) != engine::kFpdfPageObjForm) {
    return {};
  }
  std::vector<engine::FPDF_PAGEOBJECT> forms = engine::form_holder(holder).objects();
  for (engine::FPDF_PAGEOBJECT form : forms) {
    // Position is the sole link between a form and its annotation, so one unexpected child voids
    // the whole list.
    if (form == nullptr || api->FPDFPageObj_GetType(form) != engine::kFpdfPageObjForm) return {};
  }
  return forms;
}

}  // namespace

std::optional<std::u16string> read_engine_text(const EngineTextCall& call,
                                               unsigned long max_bytes) {
  const unsigned long length = call(nullptr, 0);
  // The length counts bytes with a two-byte terminator: 2 gives an empty string, and "Hi" takes 6
  // bytes, or three units before the terminator is dropped.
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

std::optional<std::string> ScratchDocument::save(engine::FPDF_DOCUMENT document,
                                                 std::size_t max_bytes) {
  MemorySink sink;
  sink.WriteBlock = write_to_memory;
  // The cap at the largest int matters because the loading constructor passes the size to
  // FPDF_LoadMemDocument as an int.
  sink.limit = std::min<std::size_t>(max_bytes, std::numeric_limits<int>::max());
  if (pdfium_api()->FPDF_SaveAsCopy(document, &sink, engine::kFpdfSaveRemoveSecurity) == 0 ||
      sink.overflow) {
    return std::nullopt;
  }
  // `data` is a member of a local, which is not moved implicitly; without std::move the whole
  // saved document would be copied.
  return std::move(sink.data);
}

ScratchDocument::ScratchDocument(const std::string& saved, int page_index)
    : document_(pdfium_api()->FPDF_LoadMemDocument(saved.data(), static_cast<int>(saved.size()),
                                                   nullptr)),
      page_(engine::load_page(document_.get(), page_index)),
      page_index_(page_index) {}

// The imported page is the copy's sole page, so `page_index_` stays 0 whatever index it had in the
// source. If the import fails, `page_` stays empty and counting returns nullopt.
ScratchDocument::ScratchDocument(engine::FPDF_DOCUMENT source, int page_index)
    : document_(pdfium_api()->FPDF_CreateNewDocument()) {
  if (document_ &&
      pdfium_api()->FPDF_ImportPagesByIndex(document_.get(), source, &page_index, 1, 0) != 0) {
    page_ = engine::load_page(document_.get(), 0);
  }
}

std::optional<std::vector<int>> ScratchDocument::count_shown_characters(
    const std::vector<int>& annotations) {
  const engine::PdfiumApi* api = pdfium_api();
  if (!page_ || annotations.empty()) return std::nullopt;
  // Keep only the listed annotations, each drawn when flattened; removing from the back keeps
  // the remaining indices valid.
  for (int i = api->FPDFPage_GetAnnotCount(page_.get()) - 1; i >= 0; --i) {
    // The binary search relies on ascending indices. With {1, 3} on a page of five annotations, 4,
    // 2 and 0 are removed.
    if (!std::binary_search(annotations.begin(), annotations.end(), i)) {
      api->FPDFPage_RemoveAnnot(page_.get(), i);
    } else if (engine::ScopedAnnotation annot = engine::open_annotation(page_.get(), i)) {
      // This replaces all flags, so a hidden annotation becomes visible to the flattening.
      api->FPDFAnnot_SetFlags(annot.get(), kFlagPrint);
    }
  }
  // An index outside the page, or one listed twice, leaves fewer annotations than were listed and
  // ends the count here.
  if (api->FPDFPage_GetAnnotCount(page_.get()) != static_cast<int>(annotations.size())) {
    return std::nullopt;
  }
  const int before = engine::page_holder(page_.get()).count();
  if (api->FPDFPage_Flatten(page_.get(), engine::kFpdfFlattenNormalDisplay) !=
      engine::kFpdfFlattenSuccess) {
    return std::nullopt;
  }
  // The flattened content is read when the page loads again.
  page_.reset();
  page_ = engine::load_page(document_.get(), page_index_);
  if (!page_) return std::nullopt;
  const engine::PageObjectHolder flattened = engine::page_holder(page_.get());
  const std::vector<engine::FPDF_PAGEOBJECT> forms =
      flattened_forms(flattened, before, flattened.count());
  if (forms.size() != annotations.size()) return std::nullopt;

  std::unordered_map<engine::FPDF_PAGEOBJECT, int> owners;
  // Each annotation's form lies inside the flattening's holder form: one form above it.
  for (std::size_t k = 0; k < forms.size(); ++k) {
    collect_text_objects(forms[k], static_cast<int>(k), 1, owners);
  }
  std::vector<int> counts(annotations.size(), 0);
  const engine::ScopedTextPage text_page = engine::load_text_page(page_.get());
  if (!text_page) return std::nullopt;
  const int chars = api->FPDFText_CountChars(text_page.get());
  for (int i = 0; i < chars; ++i) {
    if (api->FPDFText_IsGenerated(text_page.get(), i) == 1) continue;
    // The page's own text has no entry in `owners` and is skipped. The lookup compares object
    // pointers, so `owners` and the text page must come from the same loaded page.
    const auto owner = owners.find(api->FPDFText_GetTextObject(text_page.get(), i));
    if (owner != owners.end()) ++counts[static_cast<std::size_t>(owner->second)];
  }
  return counts;
}

}  // namespace morvent::base
