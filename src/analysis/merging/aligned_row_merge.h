#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/page_object.h"
#include "model/path_records.h"

namespace morvent::utils {

// Whether a label and its value must share a font family to join (kAnyFamily also takes a
// name beside its code in a typewriter face); their sizes must agree either way.
enum class AlignedRowFonts { kSameFamily, kAnyFamily };

class AlignedRowMerge {
 public:
  // Joins a one-line object that continues, after a gap wider than one font size, a line of
  // another object in the same column to that line behind a tab (a label and its value), the
  // closest pair of the list first, until no pair qualifies.
  static void merge_aligned_horizontal_text_rows_in_column(
      std::vector<nimbel::common::PageObject>& objects, const nimbel::common::Rect& column,
      const std::vector<nimbel::common::PathObject>* paths,
      AlignedRowFonts fonts = AlignedRowFonts::kSameFamily);
};

// The index of the host's line that the one-line row object continues after a gap wider than
// one font size (the closest such line); its gap goes to *gap_out when given.
std::optional<std::size_t> find_aligned_horizontal_column_host_line(
    const nimbel::common::PageObject& host, const nimbel::common::PageObject& row,
    const nimbel::common::Rect& column, float* gap_out,
    const std::vector<nimbel::common::PathObject>* paths,
    AlignedRowFonts fonts = AlignedRowFonts::kSameFamily);

// The pass's merge: the row's first text span starts at a tab, the host lines up to the host
// line end with breaks (the host's last line excepted), and the row joins the host line.
void merge_aligned_row(nimbel::common::PageObject& host, nimbel::common::PageObject& row,
                       std::size_t host_line);

}  // namespace morvent::utils
