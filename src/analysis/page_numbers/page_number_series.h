#pragma once

#include <vector>

#include "analysis/page_numbers/page_num_series.h"
#include "model/page.h"

namespace morvent::conversion::common {

// The running page-number series of the document, ordered by their first page. Body objects
// that belong to a series move to the end of their page's header or footer list (unless body
// content would hide them there), and the members point at their objects as left.
std::vector<PageNumSeries> detect_header_footer_page_numbers(std::vector<nimbel::common::Page>& pages);

namespace detail {

// Candidates grouped by wording, alignment and look, cut into runs whose numbers advance with
// the pages; runs of two or more become series, sorted by their first page. Where series read
// different numbers on one page, only the longest keeps its member there.
std::vector<PageNumSeries> validate_page_number_series(
    const std::vector<std::vector<FooterPageNumCandidate>>& per_page_candidates);

}  // namespace detail

}  // namespace morvent::conversion::common
