/*
 * Gives each text object of a page a width and a container id and samples its lines into the
 * shared buckets. walk_page sends object vectors to walk_vector and FAT objects to walk_fat; both
 * sort their objects, choose an id and call visit_object, which breaks lists and catalogues into
 * text objects. One counter supplies the ids, while list runs and DOCX chains remember theirs for
 * later items, so the visiting order decides the numbers. Counter and chains last for one page, so
 * equal ids on two pages need not mean one container.
 */
#include "font/ocr/ocr_container_walk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "font/positive_finite.h"
#include "model/layout_objects.h"

namespace font {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// The id every paragraph outside headers and footers shares.
constexpr uint64_t kBodyParagraphId = 1;
constexpr uint64_t kFirstFreshId = 2;
// A header or footer object gets its own width plus this margin.
constexpr float kHeaderFooterWidthMargin = 10.0f - 2.0f;
// A FAT object laid out as one column (its members share its width).
constexpr int32_t kSingleColumnFat = 1;

using LevelIds = std::map<int32_t, uint64_t>;

// A list may be a list object or plain text typed as a list. Both keep a list run going; the first
// object for which this is false ends it.
bool is_list_like(const PageObject& object) {
  if (object.get_list() != nullptr) return true;
  return object.get_text() != nullptr &&
         (object.type == ObjectType::kOrderedList || object.type == ObjectType::kUnorderedList);
}

// Valid boxes first, top to bottom then left to right; the others keep their order after them.
std::vector<PageObject*> in_object_order(std::vector<PageObject>& objects) {
  // The pointers lead into `objects`, so that vector must not change size while the walk uses
  // them.
  std::vector<PageObject*> ordered;
  ordered.reserve(objects.size());
  for (PageObject& object : objects) ordered.push_back(&object);
  std::stable_sort(ordered.begin(), ordered.end(), [](const PageObject* a, const PageObject* b) {
    const bool a_valid = a->rect.valid();
    const bool b_valid = b->rect.valid();
    if (a_valid != b_valid) return a_valid;
    // Two invalid boxes compare as equal, which under a stable sort leaves them in their given
    // order.
    if (!a_valid) return false;
    if (a->rect.top != b->rect.top) return a->rect.top < b->rect.top;
    return a->rect.left < b->rect.left;
  });
  return ordered;
}

float non_negative_width(const nimbel::common::Rect& box) {
  const float width = box.width();
  return std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

class ContainerWalk {
 public:
  ContainerWalk(const OcrLineSampling& sampling, OcrLineBuckets& buckets) : sampling_(sampling), buckets_(buckets) {}

  void walk_page(nimbel::common::Page& page) {
    for (auto& section : page.sections) {
      for (auto& column : section.columns) walk_vector(column.objects, column.rect.width(), false, kBodyParagraphId);
    }
    for (nimbel::common::FatObject& fat : page.fat_objects) walk_fat(fat);
    // Without a valid content box the page's own objects are measured against the full page width.
    const float body_width = page.content_rect.valid() ? page.content_rect.width() : page.page_width;
    walk_vector(page.objects, body_width, false, kBodyParagraphId);
    // Id 0 makes walk_vector draw a paragraph id, so header paragraphs share an id neither with
    // the body nor with the footer.
    walk_vector(page.header_objects, page.page_width, true, 0);
    walk_vector(page.footer_objects, page.page_width, true, 0);
  }

 private:
  uint64_t fresh_id() { return counter_++; }

  // A list-like text object continues its run's level-0 id.
  uint64_t run_id(LevelIds& run, int32_t level) {
    const auto found = run.find(level);
    if (found != run.end()) return found->second;
    return run[level] = fresh_id();
  }

  // Paragraph id `paragraph_id` 0 draws one for this vector.
  void walk_vector(std::vector<PageObject>& objects, float width, bool per_object_widths, uint64_t paragraph_id) {
    // Ids are reserved before any object is visited. With the counter at 10, a header vector uses
    // 10 for titles and 11 for paragraphs and goes on at 12; a body vector uses 10 for titles and
    // 1 for paragraphs and goes on at 11.
    const uint64_t base = counter_;
    const uint64_t paragraph = paragraph_id != 0 ? paragraph_id : base + 1;
    counter_ += paragraph_id != 0 ? 1 : 2;
    LevelIds run;
    for (PageObject* object : in_object_order(objects)) {
      const bool list_like = is_list_like(*object);
      if (!list_like) run.clear();
      uint64_t id = object->type == ObjectType::kTitle ? base : is_paragraph(*object) ? paragraph : fresh_id();
      if (list_like && object->get_text() != nullptr) id = run_id(run, 0);
      float object_width = width;
      // A header text box 120 points wide is measured at 128. Lists in headers and text without a
      // valid box keep the page width.
      if (per_object_widths && object->get_text() != nullptr && object->rect.valid()) {
        object_width = object->rect.width() + kHeaderFooterWidthMargin;
      }
      visit_object(*object, object_width, id, list_like ? &run : nullptr, per_object_widths);
    }
  }

  void walk_fat(nimbel::common::FatObject& fat) {
    const nimbel::common::Rect& box = fat.rect.valid() ? fat.rect : fat.second_rect;
    const uint64_t fat_id = fresh_id();
    const float fat_width = non_negative_width(box);
    LevelIds run;
    for (PageObject* object : in_object_order(fat.members)) {
      const bool list_like = is_list_like(*object);
      if (!list_like) run.clear();
      // Paragraphs in a FAT object share the body id, while its titles share an id of their own.
      uint64_t id = object->type == ObjectType::kTitle ? fat_id : is_paragraph(*object) ? kBodyParagraphId : fresh_id();
      if (list_like && object->get_text() != nullptr) id = run_id(run, 0);
      float width = fat_width;
      // In a FAT object of several columns a member is as wide as its own box; the FAT width
      // stands in when that box is unusable.
      if (fat.group_value != kSingleColumnFat && object->rect.valid() && is_positive_finite(object->rect.width())) {
        width = object->rect.width();
      }
      visit_object(*object, width, id, list_like ? &run : nullptr, false);
    }
  }

  static bool is_paragraph(const PageObject& object) {
    return object.type == ObjectType::kParagraph && object.get_text() != nullptr;
  }

  void visit_object(PageObject& object, float width, uint64_t id, LevelIds* run, bool header_or_footer) {
    if (TextObject* text = object.get_text()) {
      sample(*text, {width, true, true, header_or_footer, id});
    } else if (nimbel::common::ListObject* list = object.get_list()) {
      visit_list(*list, width, run, header_or_footer);
    } else if (nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
      sample(catalogue->heading, {width, true, false, false, fresh_id()});
      for (auto& entry : catalogue->entries) sample(entry.text, {width, true, false, false, fresh_id()});
    }
    // Table cell text is never measured.
  }

  // Items of one level share an id: within a list run, else across the list's DOCX chain.
  void visit_list(nimbel::common::ListObject& list, float width, LevelIds* run, bool header_or_footer) {
    LevelIds own_levels;
    // A chained list reads and extends the level ids of its chain, so a list interrupted by other
    // objects goes on with the same ids. An unchained list starts with none.
    LevelIds& levels = list.chain_id >= 0 ? chain_levels_[list.chain_id] : own_levels;
    const auto item_id = [&](std::size_t item) {
      // Items without a record and negative levels count as level 0.
      const int32_t level = item < list.items.size() ? std::max(0, list.items[item].level) : 0;
      if (run != nullptr) {
        // The run is asked before the chain, so a level 0 item right after list-like text takes
        // that text's id even if its chain holds another.
        if (const auto found = run->find(level); found != run->end()) return found->second;
      }
      const auto found = levels.find(level);
      const uint64_t id = found != levels.end() ? found->second : (levels[level] = fresh_id());
      if (run != nullptr) (*run)[level] = id;
      return id;
    };
    const auto role = [&](std::size_t item) { return OcrTextObjectRole{width, true, true, header_or_footer, item_id(item)}; };
    for (std::size_t i = 0; i < list.item_objects.size(); ++i) sample(list.item_objects[i], role(i));
    // A marker takes the id of the item at the same position, since the first look-up of a level
    // stores its id.
    for (std::size_t i = 0; i < list.marker_objects.size(); ++i) sample(list.marker_objects[i], role(i));
    for (std::size_t i = 0; i < list.item_groups.size(); ++i) {
      for (TextObject& text : list.item_groups[i]) sample(text, role(i));
    }
  }

  void sample(TextObject& text, OcrTextObjectRole role) {
    if (role.container_id == 0) role.container_id = fresh_id();
    sample_ocr_text_object(text, role, sampling_, buckets_);
  }

  const OcrLineSampling& sampling_;
  OcrLineBuckets& buckets_;
  uint64_t counter_ = kFirstFreshId;
  std::map<int32_t, LevelIds> chain_levels_;
};

}  // namespace

OcrLineBuckets collect_ocr_page_line_refs(nimbel::common::Page& page, const OcrLineSampling& sampling) {
  OcrLineBuckets buckets;
  ContainerWalk(sampling, buckets).walk_page(page);
  return buckets;
}

}  // namespace font
