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

// Two text objects: the more confident absorbs the other (ties: i), unless both are numbered
// differently.
Step merge_texts(Object& i, Object& j) {
  if (i.num >= 0 && j.num >= 0 && i.num != j.num) return Step::kNextJ;
  if (j.confidence > i.confidence) {
    j.rect.union_rect(i.rect, false);
    drop(i);
    return Step::kNextI;
  }
  i.rect.union_rect(j.rect, false);
  drop(j);
  return Step::kNextJ;
}

// Neither is text: the less confident goes (ties: j), rectangles unchanged.
Step keep_more_confident(Object& i, Object& j) {
  if (figure_and_table_stay_apart(i, j)) return Step::kNextJ;
  if (j.confidence > i.confidence) {
    drop(i);
    return Step::kNextI;
  }
  drop(j);
  return Step::kNextJ;
}

Step compare(Object& i, Object& j, bool keep_layers) {
  if (!j.rect.valid() || !i.rect.intersect(j.rect, 0.0f) || pair_is_exempt(i, j, keep_layers)) {
    return Step::kNextJ;
  }
  const bool i_text = is_text(i);
  const bool j_text = is_text(j);
  if (i_text && j_text) return merge_texts(i, j);
  if (i_text) {
    drop(i);
    return Step::kNextI;
  }
  if (j_text) {
    // A figure leaves the text to be dropped in its own turn.
    if (is_figure(i)) return Step::kNextI;
    drop(j);
    return Step::kNextJ;
  }
  return keep_more_confident(i, j);
}

void dedupe_against_others(std::vector<Object>& objects, std::size_t i, bool keep_layers) {
  for (std::size_t j = 0; j < objects.size(); ++j) {
    if (j == i) continue;
    if (compare(objects[i], objects[j], keep_layers) == Step::kNextI) return;
  }
}

void object_unique_impl(std::vector<Object>& objects, bool keep_layers) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    Object& object = objects[i];
    if (object.type == ObjectType::kUnstandardTable &&
        object.confidence < ObjectDedupe::kMinUnstandardTableConfidence) {
      drop(object);
      continue;
    }
    if (object.rect.valid()) dedupe_against_others(objects, i, keep_layers);
  }
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Object& o) { return !o.rect.valid(); }),
                objects.end());
}

}  // namespace

void ObjectDedupe::object_unique(std::vector<Object>& objects) { object_unique_impl(objects, false); }

void ObjectDedupe::object_unique_preserving_image_text_layers(std::vector<Object>& objects) {
  object_unique_impl(objects, true);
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
