#include "analysis/lines/object_dedupe.h"

#include <algorithm>

#include "model/name_tables.h"

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;

bool is_text(const Object& o) {
  const auto& types = nimbel::common::text_types;
  return std::find(types.begin(), types.end(), o.type) != types.end();
}
bool is_table(const Object& o) {
  return o.type == ObjectType::kStandardTable || o.type == ObjectType::kUnstandardTable;
}
bool is_table_label(const Object& o) {
  return o.type == ObjectType::kTableTitle || o.type == ObjectType::kTableCaption;
}
bool is_figure(const Object& o) { return o.type == ObjectType::kFigure; }
void drop(Object& o) { o.rect = Rect{0, 0, 0, 0}; }
float area(const Rect& r) { return r.width() * r.height(); }

// A figure and a table that overlap by less than the share of either area are both kept.
bool figure_and_table_stay_apart(const Object& a, const Object& b) {
  const Object* figure = is_figure(a) ? &a : (is_figure(b) ? &b : nullptr);
  const Object* table = is_table(a) ? &a : (is_table(b) ? &b : nullptr);
  if (figure == nullptr || table == nullptr) return false;
  const float common = area(figure->rect.get_intersect_rect(table->rect));
  return common < ObjectDedupe::kFigureTableOverlapShare * area(table->rect) ||
         common < ObjectDedupe::kFigureTableOverlapShare * area(figure->rect);
}

// What comparing object i with object j decided.
enum class Step { kNextJ, kNextI };

// The pair is left alone whatever their types.
bool pair_is_exempt(const Object& a, const Object& b, bool keep_layers) {
  if (a.type == ObjectType::kFormula || b.type == ObjectType::kFormula) return true;
  if (keep_layers && ((is_figure(a) && is_text(b)) || (is_figure(b) && is_text(a)))) return true;
  return (is_table(a) && is_table_label(b)) || (is_table(b) && is_table_label(a));
}

// One dedupe pass. A text object dropped in favour of another remembers that holder and its
// rectangle: when the holder is dropped in turn and no later holder survives, the text object
// comes back, so the only object over a piece of text is never lost.
class Dedupe {
 public:
  Dedupe(std::vector<Object>& objects, bool keep_layers)
      : objects_(objects), keep_layers_(keep_layers), holder_(objects.size(), kNone), held_(objects.size()) {}

  void run() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      Object& object = objects_[i];
      if (object.type == ObjectType::kUnstandardTable &&
          object.confidence < ObjectDedupe::kMinUnstandardTableConfidence) {
        drop(object);
        continue;
      }
      if (object.rect.valid()) against_others(i);
    }
    restore_orphaned_text();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const Object& o) { return !o.rect.valid(); }),
                   objects_.end());
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void against_others(std::size_t i) {
    for (std::size_t j = 0; j < objects_.size(); ++j) {
      if (j != i && compare(i, j) == Step::kNextI) return;
    }
  }

  // Text object `text` gives way to `holder`.
  void yield(std::size_t text, std::size_t holder) {
    holder_[text] = holder;
    held_[text] = objects_[text].rect;
    yielded_.push_back(text);
    drop(objects_[text]);
  }

  // Two text objects: the more confident absorbs the other (ties: i), unless both are
  // numbered differently.
  Step merge_texts(std::size_t i, std::size_t j) {
    Object& a = objects_[i];
    Object& b = objects_[j];
    if (a.num >= 0 && b.num >= 0 && a.num != b.num) return Step::kNextJ;
    if (b.confidence > a.confidence) {
      b.rect.union_rect(a.rect, false);
      yield(i, j);
      return Step::kNextI;
    }
    a.rect.union_rect(b.rect, false);
    yield(j, i);
    return Step::kNextJ;
  }

  // Neither is text: the less confident goes (ties: j), rectangles unchanged.
  Step keep_more_confident(Object& a, Object& b) {
    if (figure_and_table_stay_apart(a, b)) return Step::kNextJ;
    if (b.confidence > a.confidence) {
      drop(a);
      return Step::kNextI;
    }
    drop(b);
    return Step::kNextJ;
  }

  Step compare(std::size_t i, std::size_t j) {
    Object& a = objects_[i];
    Object& b = objects_[j];
    if (!b.rect.valid() || !a.rect.intersect(b.rect, 0.0f) || pair_is_exempt(a, b, keep_layers_)) {
      return Step::kNextJ;
    }
    const bool a_text = is_text(a);
    const bool b_text = is_text(b);
    if (a_text && b_text) return merge_texts(i, j);
    if (a_text) {
      yield(i, j);
      return Step::kNextI;
    }
    if (b_text) {
      // A figure leaves the text to be dropped in its own turn.
      if (is_figure(a)) return Step::kNextI;
      yield(j, i);
      return Step::kNextJ;
    }
    return keep_more_confident(a, b);
  }

  // Whether some object on the chain of holders from `text` is still there.
  bool has_surviving_holder(std::size_t text) const {
    for (std::size_t h = holder_[text]; h != kNone; h = holder_[h]) {
      if (objects_[h].rect.valid()) return true;
    }
    return false;
  }

  // Latest first: a restored object that had absorbed earlier ones holds them again.
  void restore_orphaned_text() {
    for (auto it = yielded_.rbegin(); it != yielded_.rend(); ++it) {
      if (!has_surviving_holder(*it)) objects_[*it].rect = held_[*it];
    }
  }

  std::vector<Object>& objects_;
  const bool keep_layers_;
  std::vector<std::size_t> holder_;
  std::vector<Rect> held_;
  std::vector<std::size_t> yielded_;
};

}  // namespace

void ObjectDedupe::object_unique(std::vector<Object>& objects) { Dedupe(objects, false).run(); }

void ObjectDedupe::object_unique_preserving_image_text_layers(std::vector<Object>& objects) {
  Dedupe(objects, true).run();
}

void ObjectDedupe::object_scale(std::vector<Object>& objects, float factor) {
  for (Object& o : objects) {
    o.rect.left *= factor;
    o.rect.top *= factor;
    o.rect.right *= factor;
    o.rect.bottom *= factor;
  }
}

}  // namespace morvent::utils
