#include <string>

#include "analysis/text/object_text.h"
#include "model/name_tables.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"
#include "writers/markup/json_document.h"
#include "writers/markup/json_values.h"

namespace veljson {

namespace {

using nimbel::common::ObjectType;

const std::string* type_name(ObjectType type) {
  const auto found = nimbel::common::object_map.find(type);
  if (found != nimbel::common::object_map.end()) return &found->second;
  morvent::log_format(morvent::kLogError, "JSON output skips an object of unknown type {}",
                      static_cast<int>(type));
  return nullptr;
}

// The lines of a text as one string, joined where the page wrapped them.
std::string reading_text(const nimbel::common::TextObject& text) {
  return morvent::utils::object_reading_text(text, " ", true);
}

bool is_toc_type(ObjectType type) {
  return type == ObjectType::kTitle || type == ObjectType::kFigureTitle ||
         type == ObjectType::kTableTitle;
}

}  // namespace

void VELJson::AppendSections(const nimbel::common::Page& page, Value& page_object) {
  Value content(rapidjson::kArrayType);
  for (const auto& object : page.header_objects) {
    append_page_object(object, content, ObjectType::kHeader);
  }
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const auto& object : column.objects) append_page_object(object, content, std::nullopt);
    }
  }
  // Text set apart from the flow (turned text, annotations, text frames) follows it.
  for (const auto& frame : page.fat_objects) {
    for (const auto& object : frame.members) append_page_object(object, content, std::nullopt);
  }
  for (const auto& object : page.footer_objects) {
    append_page_object(object, content, ObjectType::kFooter);
  }
  page_object.AddMember("content", content, document.GetAllocator());
}

// Header and footer objects (`forced_type` set) give only their texts and figures.
void VELJson::append_page_object(const nimbel::common::PageObject& object, Value& content,
                                 std::optional<ObjectType> forced_type) {
  if (const auto* text = object.get_text()) {
    makeTextItem(*text, forced_type.value_or(text->type), content);
  } else if (const auto* image = object.get_image()) {
    if (extract_images) makeImageItem(*image);
  } else if (forced_type) {
    return;
  } else if (const auto* table = object.get_table()) {
    if (structured_tables) {
      AddTableToDetail(*table);
      return;
    }
    for (const auto& cell : table->cell_texts) {
      for (const auto& cell_text : cell) makeTextItem(cell_text, cell_text.type, content);
    }
  } else if (const auto* catalogue = object.get_catalogue()) {
    AppendCatalogueObjectToPageContent(*catalogue, content);
  } else if (const auto* list = object.get_list()) {
    AppendListObjectToPageContent(*list, content);
  }
}

VELJson::Value VELJson::content_item(const nimbel::common::Rect& rect, float score,
                                     const std::string& text, const std::string& type) {
  auto& allocator = document.GetAllocator();
  Value item(rapidjson::kObjectType);
  item.AddMember("id", next_item_id++, allocator);
  item.AddMember("position", JsonValues::corners(corners_of(rect), allocator), allocator);
  item.AddMember("score", JsonValues::number(score), allocator);
  item.AddMember("text", JsonValues::string(text, allocator), allocator);
  item.AddMember("type", JsonValues::string(type, allocator), allocator);
  return item;
}

void VELJson::add_records(const nimbel::common::Rect& rect, const std::string& text,
                          const std::string& type, bool toc) {
  const std::int32_t id = next_paragraph_id++;
  if (toc) toc_items.push_back({id, current_page_id, corners_of(rect), text, type});
  DetailItem& detail = detail_items.emplace_back();
  detail.paragraph_id = id;
  detail.page_id = current_page_id;
  detail.position = corners_of(rect);
  detail.text = text;
  detail.type = type;
}

void VELJson::makeTextItem(const nimbel::common::TextObject& text, ObjectType type,
                           Value& content) {
  const std::string* name = type_name(type);
  if (name == nullptr) return;
  const std::string value = reading_text(text);
  content.PushBack(content_item(text.rect, text.confidence, value, *name),
                   document.GetAllocator());
  add_records(text.rect, value, *name, is_toc_type(type));
}

void VELJson::AppendCatalogueObjectToPageContent(const nimbel::common::CatalogueObject& catalogue,
                                                 Value& content) {
  const std::string* name = type_name(catalogue.type);
  if (name == nullptr) return;
  for (const auto& entry : catalogue.entries) {
    const std::string value = reading_text(entry.text);
    content.PushBack(content_item(entry.text.rect, catalogue.confidence, value, *name),
                     document.GetAllocator());
    add_records(entry.text.rect, value, *name, true);
  }
}

void VELJson::AppendListObjectToPageContent(const nimbel::common::ListObject& list,
                                            Value& content) {
  const std::string* name = type_name(list.type);
  if (name == nullptr) return;
  for (const auto& item : list.item_objects) {
    const std::string value = reading_text(item);
    content.PushBack(content_item(item.rect, list.confidence, value, *name),
                     document.GetAllocator());
    add_records(item.rect, value, *name, false);
  }
}

ImageItem VELJson::makeImageItem(const nimbel::common::ImageObject& image) {
  ImageItem item{image.height, image.width, image.rect, std::nullopt};
  const std::string name = "figures/image_" + std::to_string(current_page_id) + "_" +
                           std::to_string(figure_counters[current_page_id]++) + ".png";
  if (!SaveImageToZip(image, name)) return item;
  item.path = name;
  add_records(image.rect, "", "image", false);
  detail_items.back().image_url = name;
  detail_items.back().is_image = true;
  return item;
}

bool VELJson::SaveImageToZip(const nimbel::common::ImageObject& image, const std::string& name) {
  if (!archive.is_open() || !image.rect.valid()) return false;
  std::vector<unsigned char> png;
  return morvent::utils::VelCVUtils::encode_image_by_object(image, ".png", png) &&
         write_entry(name, png.data(), png.size());
}

}  // namespace veljson
