#include <map>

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

// The number of `later` follows on from `earlier` page by page, in the same format.
bool continues_numbering(const FooterPageNumCandidate& earlier, const FooterPageNumCandidate& later) {
  return earlier.match.format == later.match.format &&
         later.match.page_number - earlier.match.page_number == later.page_index - earlier.page_index;
}

}  // namespace

// A page field shows the page's number only when its section counts on from the last page that
// shows one: a page whose number does not follow on (the first numbered page, another format, a
// jump) restarts the numbering with its own.
std::unordered_map<int, const FooterPageNumCandidate*> DocxMaker::find_page_number_restarts(
    const std::vector<PageNumSeries>& series) {
  std::map<int, const FooterPageNumCandidate*> shown;  // the first band member of each page
  for (const PageNumSeries& s : series) {
    for (const FooterPageNumCandidate& member : s.members) {
      if (member.in_header || member.in_footer) shown.try_emplace(member.page_index, &member);
    }
  }
  std::unordered_map<int, const FooterPageNumCandidate*> restarts;
  const FooterPageNumCandidate* previous = nullptr;
  for (const auto& [page, member] : shown) {
    if (previous == nullptr || !continues_numbering(*previous, *member)) restarts.emplace(page, member);
    previous = member;
  }
  return restarts;
}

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
  const auto restart = page_number_restarts_.find(page_index);
  return restart != page_number_restarts_.end() ? restart->second : nullptr;
}

}  // namespace morvent::conversion::docx
