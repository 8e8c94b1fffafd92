#include "docx/maker/docx_maker.h"

// Lookups of running page-number candidates: series in list order, members in order.
namespace morvent::conversion::docx {

using common::FooterPageNumCandidate;
using common::PageNumSeries;

namespace {

// A member on the page in the header (footer) band; any object of the band when object_index
// is negative.
bool band_member(const FooterPageNumCandidate& member, int page_index, int object_index, bool header) {
  return member.page_index == page_index && (header ? member.in_header : member.in_footer) &&
         (object_index < 0 || member.object_index == object_index);
}

}  // namespace

std::pair<const PageNumSeries*, const FooterPageNumCandidate*> DocxMaker::find_band_page_number(
    int page_index, int object_index, bool header) const {
  for (const PageNumSeries& series : page_number_series_) {
    for (const FooterPageNumCandidate& member : series.members) {
      if (band_member(member, page_index, object_index, header)) return {&series, &member};
    }
  }
  return {nullptr, nullptr};
}

const FooterPageNumCandidate* DocxMaker::find_header_page_number_candidate(int page_index, int object_index) const {
  return find_band_page_number(page_index, object_index, true).second;
}

const FooterPageNumCandidate* DocxMaker::find_footer_page_number_candidate(int page_index, int object_index) const {
  return find_band_page_number(page_index, object_index, false).second;
}

const PageNumSeries* DocxMaker::find_page_number_series_for_header_object(int page_index, int object_index) const {
  return find_band_page_number(page_index, object_index, true).first;
}

const PageNumSeries* DocxMaker::find_page_number_series_for_footer_object(int page_index, int object_index) const {
  return find_band_page_number(page_index, object_index, false).first;
}

const FooterPageNumCandidate* DocxMaker::find_page_number_restart_candidate(int page_index) const {
  for (const PageNumSeries& series : page_number_series_) {
    if (!series.members.empty() && series.members.front().page_index == page_index) return &series.members.front();
  }
  return nullptr;
}

}  // namespace morvent::conversion::docx
