#pragma once

#include <cstdint>
#include <vector>

#include "pdf/source/pdf_source_file_fingerprint.h"
#include "pdf/source/pdf_source_object_record.h"

namespace morvent::base {

// The objects of one source page and of its nested forms as plain records, in paint order
// (depth-first pre-order: a form's record precedes its content), bound to the source file's
// fingerprint. What the writers keep of a page once the engine page is closed; invalid: no
// records, signature 0.
class PdfSourcePageObjects {
 public:
  bool valid = false;
  std::uint64_t page_signature = 0;
  // Stands for the page dictionary's object number, which the engine's public interface does
  // not report: the page's 1-based number in the document (0 when invalid).
  std::uint32_t page_object_number = 0;
  PdfSourceFileFingerprint fingerprint;
  std::vector<PdfSourceObjectRecord> records;

  // The record of `source_id`; null for 0 and for ids above the record count.
  const PdfSourceObjectRecord* find_record(std::uint32_t source_id) const;

  // True when both are valid and describe the same page of the same file bytes.
  bool matches_page(const PdfSourcePageObjects& other) const;

  static bool has_flag(const PdfSourceObjectRecord& record, PdfSourceObjectFlag flag) {
    return (record.flags & flag_bit(flag)) != 0;
  }
};

}  // namespace morvent::base
