#pragma once

#include "pdf/engine/pdfium_types.h"
#include "pdf/source/pdf_source_file_fingerprint.h"
#include "pdf/source/pdf_source_page_objects.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace morvent::base {

// The source objects of one loaded engine page, built from the page, with a live lookup from
// engine object to source id. The records outlive the page; the live lookup does not and is
// released before the page closes. An index whose build fails stays usable: `valid` false, no
// records, signature 0.
class PdfPageObjectIndex : public PdfSourcePageObjects {
 public:
  // Form nesting deeper than engine::kMaxFormDepth, or more records than kMaxRecords, fail the
  // build (logged).
  static constexpr std::size_t kMaxRecords = 2'000'000;

  // Builds from `page` (loaded, hence fully parsed). `page_number` is the page's 1-based number
  // in the document. `text_page` (optional; one is loaded for the build when null) tells which
  // text objects hold characters. Takes the engine lock.
  PdfPageObjectIndex(engine::FPDF_PAGE page, engine::FPDF_TEXTPAGE text_page,
                     std::uint32_t page_number, PdfSourceFileFingerprint fingerprint);

  PdfPageObjectIndex(const PdfPageObjectIndex&) = delete;
  PdfPageObjectIndex& operator=(const PdfPageObjectIndex&) = delete;
  PdfPageObjectIndex(PdfPageObjectIndex&&) = default;
  PdfPageObjectIndex& operator=(PdfPageObjectIndex&&) = default;

  // The source id of an engine object of the loaded page; 0 when unknown or released.
  std::uint32_t find_source_id(engine::FPDF_PAGEOBJECT object) const;
  // Forgets every engine pointer; call before the page closes. Records stay.
  void release_live_object_lookup();

  // The object of `page` (possibly another load of the same file) at the record's index path,
  // only when its fingerprint equals the record's; null otherwise. Takes the engine lock.
  engine::FPDF_PAGEOBJECT resolve_and_validate(engine::FPDF_PAGE page,
                                               std::uint32_t source_id) const;

  // Memory held by the index: itself, the record array and each record's own allocations.
  std::size_t estimated_storage_bytes() const;

  // The records as plain values, moved out; the index is left invalid.
  PdfSourcePageObjects take_source_objects();

 private:
  // Checks the paint-order and parent invariants of the records.
  bool validate_paint_order() const;
  void invalidate();

  std::unordered_map<engine::FPDF_PAGEOBJECT, std::uint32_t> live_lookup_;
};

// Engine object -> source id through `index` (0 for every object when `index` is null), for
// extraction steps that take a callback.
using SourceIdLookup = std::function<std::uint32_t(engine::FPDF_PAGEOBJECT)>;
SourceIdLookup make_source_id_lookup(const PdfPageObjectIndex* index);

}  // namespace morvent::base
