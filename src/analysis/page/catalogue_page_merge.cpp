/*
 * Finds runs of neighbouring contents pages and moves their content into the first catalogue of
 * each run. A page qualifies by its single section and the objects in its first column. The merge
 * locates the run's last catalogue, which separates what is absorbed from what trails, then
 * rebuilds the first page's column. Later pages lose their sections, and that emptiness is how the
 * public method picks the positions it returns.
 */
#include "analysis/page/catalogue_page_merge.h"

#include <limits>
#include <utility>

namespace morvent::utils {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// Both ends are inclusive, and a stored run has at least two pages.
struct Run {
  std::size_t first = 0;
  std::size_t last = 0;
};

// Marks a section that may join a contents list spread over pages.
constexpr int64_t kMergeableSection = 1;

// A catalogue counts only with catalogue_flag_b set; one without it disqualifies the whole page,
// as does an object with no payload.
bool is_contents_object(const PageObject& object) {
  if (object.payload == nullptr) return false;
  if (const CatalogueObject* catalogue = object.get_catalogue()) return catalogue->catalogue_flag_b;
  return object.get_text() != nullptr || object.get_image() != nullptr;
}

bool qualifies(const Page& page) {
  if (!page.header_objects.empty() || !page.footer_objects.empty() || page.sections.size() != 1) return false;
  const nimbel::common::Section& section = page.sections.front();
  if (section.merge_value != kMergeableSection || section.columns.empty()) return false;
  bool has_catalogue = false;
  for (const PageObject& object : section.columns.front().objects) {
    if (!is_contents_object(object)) return false;
    has_catalogue = has_catalogue || object.get_catalogue() != nullptr;
  }
  return has_catalogue;
}

std::vector<Run> find_runs(const std::vector<Page>& pages) {
  constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();
  std::vector<Run> runs;
  std::size_t open = kNoRun;
  // The end is exclusive and single pages are discarded: a run opened at 3 and closed at 6 is
  // stored as 3 to 5, while one closed at 4 is dropped.
  const auto close = [&](std::size_t end) {
    if (open != kNoRun && open + 1 < end) runs.push_back({open, end - 1});
    open = kNoRun;
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!qualifies(pages[i])) {
      close(i);
      continue;
    }
    // A break in the numbering closes the run before this page, which can then open a new one
    // itself.
    const bool follows = i == 0 || pages[i].number == pages[i - 1].number + 1;
    if (!follows) close(i);
    if (open == kNoRun) open = i;
  }
  close(pages.size());
  return runs;
}

std::vector<PageObject>& first_column(Page& page) { return page.sections.front().columns.front().objects; }

struct LastCatalogue {
  std::size_t page = 0;
  std::size_t index = 0;
};

// Later finds overwrite earlier ones. Since qualifies asks for a catalogue on each page, the
// result lies on the run's last page.
LastCatalogue find_last_catalogue(std::vector<Page>& pages, const Run& run) {
  LastCatalogue last{run.first, 0};
  for (std::size_t p = run.first; p <= run.last; ++p) {
    const std::vector<PageObject>& objects = first_column(pages[p]);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i].get_catalogue() != nullptr) last = {p, i};
    }
  }
  return last;
}

// Gathers what the run's later objects give to the target catalogue and its column.
class Absorber {
 public:
  explicit Absorber(CatalogueObject& target) : target_(target) {}

  void absorb(PageObject&& object) {
    if (CatalogueObject* catalogue = object.get_catalogue()) {
      for (auto& entry : catalogue->entries) target_.entries.push_back(std::move(entry));
    } else if (TextObject* text = object.get_text()) {
      // The new entry receives the text alone; its other fields keep their defaults.
      CatalogueObject::CatalogueBody entry;
      entry.text = std::move(*text);
      target_.entries.push_back(std::move(entry));
    } else if (object.get_image() != nullptr) {
      // Pictures are held back rather than added to the column at once, because the caller is
      // still walking that column.
      pictures_.push_back(std::move(object));
    }
  }

  // Pictures met between the catalogues, in their order.
  std::vector<PageObject>& pictures() { return pictures_; }

 private:
  CatalogueObject& target_;
  std::vector<PageObject> pictures_;
};

// Relies on the run coming from find_runs, so that each page has a section with a first column.
// Objects ahead of the first catalogue stay where they are.
void merge_run(std::vector<Page>& pages, const Run& run) {
  std::vector<PageObject>& column = first_column(pages[run.first]);
  std::size_t target_index = 0;
  while (target_index < column.size() && column[target_index].get_catalogue() == nullptr) ++target_index;
  if (target_index == column.size()) return;
  const LastCatalogue last = find_last_catalogue(pages, run);
  CatalogueObject& target = *column[target_index].get_catalogue();
  target.catalogue_flag_a = true;

  Absorber absorber(target);
  std::vector<PageObject> kept_after;
  // On the first page the walk starts behind the target, so the target never absorbs itself.
  for (std::size_t i = target_index + 1; i < column.size(); ++i) {
    const bool after_last = last.page == run.first && i > last.index;
    if (after_last) {
      kept_after.push_back(std::move(column[i]));
    } else {
      absorber.absorb(std::move(column[i]));
    }
  }
  std::vector<PageObject> trailing;
  for (std::size_t p = run.first + 1; p <= run.last; ++p) {
    std::vector<PageObject>& objects = first_column(pages[p]);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const bool after_last = p == last.page && i > last.index;
      if (!after_last) {
        absorber.absorb(std::move(objects[i]));
      } else if (objects[i].get_text() != nullptr || objects[i].get_catalogue() != nullptr) {
        trailing.push_back(std::move(objects[i]));
      }
    }
    pages[p].sections.clear();
  }
  // The objects behind the target have been moved from, so they are erased before the gathered
  // groups are appended.
  column.erase(column.begin() + static_cast<std::ptrdiff_t>(target_index) + 1, column.end());
  // This order is the final column order behind the catalogue: the pictures first, the trailing
  // objects last.
  for (auto* group : {&absorber.pictures(), &kept_after, &trailing}) {
    for (PageObject& object : *group) column.push_back(std::move(object));
  }
}

}  // namespace

std::vector<std::size_t> CataloguePageMerge::merge_catalogue_pages(std::vector<Page>& pages) {
  std::vector<std::size_t> removed;
  for (const Run& run : find_runs(pages)) {
    merge_run(pages, run);
    // Pages are emptied but not erased, so the positions of later runs stay valid, and as runs are
    // found in list order the result is ascending.
    for (std::size_t p = run.first + 1; p <= run.last; ++p) {
      if (pages[p].sections.empty()) removed.push_back(p);
    }
  }
  return removed;
}

}  // namespace morvent::utils
