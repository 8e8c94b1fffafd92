#include "pdf/source/pdf_page_object_index.h"

#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/page_char_records.h"
#include "pdf/source/fnv1a_hasher.h"
#include "pdf/source/pdf_source_object_facts.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <utility>

namespace morvent::base {
namespace {

using engine::FPDF_PAGE;
using engine::FPDF_PAGEOBJECT;
using engine::FPDF_TEXTPAGE;

const engine::PdfiumApi& api() { return *engine::pdfium_api(); }

bool is_form(FPDF_PAGEOBJECT object) {
  return api().FPDFPageObj_GetType(object) == engine::kFpdfPageObjForm;
}
// A form object whose form the engine parsed (it then reports an object count).
bool has_form(FPDF_PAGEOBJECT object) {
  return is_form(object) && api().FPDFFormObj_CountObjects(object) >= 0;
}

struct PageGeometry {
  float width = 0, height = 0;
  std::int32_t quarter_turns = 0;
  PdfSourceMatrix page_matrix;     // crop box to the origin, /Rotate applied (y up)
  PdfSourceMatrix display_matrix;  // page matrix, then y' = height - y
};

PageGeometry read_page_geometry(FPDF_PAGE page) {
  PageGeometry geometry;
  geometry.width = api().FPDF_GetPageWidthF(page);
  geometry.height = api().FPDF_GetPageHeightF(page);
  geometry.quarter_turns = api().FPDFPage_GetRotation(page) & 3;
  float left = 0, bottom = 0, right = geometry.width, top = geometry.height;
  if (!api().FPDFPage_GetCropBox(page, &left, &bottom, &right, &top) &&
      !api().FPDFPage_GetMediaBox(page, &left, &bottom, &right, &top)) {
    left = bottom = 0;
    right = geometry.width;
    top = geometry.height;
  }
  switch (geometry.quarter_turns) {
    case 1: geometry.page_matrix = {0, -1, 1, 0, -bottom, right}; break;
    case 2: geometry.page_matrix = {-1, 0, 0, -1, right, top}; break;
    case 3: geometry.page_matrix = {0, 1, -1, 0, top, -left}; break;
    default: geometry.page_matrix = {1, 0, 0, 1, -left, -bottom}; break;
  }
  geometry.display_matrix =
      concat_matrices(geometry.page_matrix, PdfSourceMatrix{1, 0, 0, -1, 0, geometry.height});
  return geometry;
}

// The text objects that painted at least one character of the text page: from the char records
// when it is the thread's loaded text page (its load reads them anyway), else from the engine.
std::unordered_set<FPDF_PAGEOBJECT> text_objects_with_characters(FPDF_TEXTPAGE text_page) {
  std::unordered_set<FPDF_PAGEOBJECT> objects;
  if (const std::vector<EngineCharInfo>* chars = loaded_chars(text_page)) {
    FPDF_PAGEOBJECT previous = nullptr;  // a run of chars shares one object: inserted once
    for (const EngineCharInfo& info : *chars) {
      if (info.text_object != nullptr && info.text_object != previous) objects.insert(info.text_object);
      previous = info.text_object;
    }
    return objects;
  }
  const int count = text_page ? api().FPDFText_CountChars(text_page) : 0;
  for (int i = 0; i < count; ++i) {
    if (FPDF_PAGEOBJECT object = api().FPDFText_GetTextObject(text_page, i)) objects.insert(object);
  }
  return objects;
}

class IndexBuilder {
 public:
  IndexBuilder(const PdfSourceMatrix& display_matrix,
               const std::unordered_set<FPDF_PAGEOBJECT>& texts_with_characters,
               std::vector<PdfSourceObjectRecord>& records,
               std::unordered_map<FPDF_PAGEOBJECT, std::uint32_t>& live_lookup)
      : display_matrix_(display_matrix),
        texts_with_characters_(texts_with_characters),
        records_(records),
        live_lookup_(live_lookup) {}

  // Indexes `holder` and every form below it; false when a bound or an invariant fails.
  bool index_holder(const engine::PageObjectHolder& holder, std::uint32_t parent_id,
                    std::vector<std::uint32_t>& index_path, const PdfSourceMatrix& holder_matrix,
                    bool& has_visible_text) {
    has_visible_text = false;
    const int count = holder.count();
    for (int i = 0; i < count; ++i) {
      FPDF_PAGEOBJECT object = holder.object(i);
      if (object == nullptr) continue;
      if (records_.size() >= PdfPageObjectIndex::kMaxRecords) {
        log_format(kLogWarning, "Page object index skipped: more than {} objects",
                   PdfPageObjectIndex::kMaxRecords);
        return false;
      }
      index_path.push_back(static_cast<std::uint32_t>(i));
      const bool indexed = index_object(object, parent_id, index_path, holder_matrix,
                                        has_visible_text);
      index_path.pop_back();
      if (!indexed) return false;
    }
    return true;
  }

 private:
  bool index_object(FPDF_PAGEOBJECT object, std::uint32_t parent_id,
                    std::vector<std::uint32_t>& index_path, const PdfSourceMatrix& holder_matrix,
                    bool& has_visible_text) {
    const auto source_id = static_cast<std::uint32_t>(records_.size() + 1);
    if (!live_lookup_.emplace(object, source_id).second) {
      log_format(kLogDebug, "Page object index: one engine object met twice. source_id={}",
                 source_id);
      return false;
    }
    records_.push_back(make_record(object, source_id, parent_id, index_path, holder_matrix));
    bool has_text = PdfPageObjectIndex::has_flag(records_.back(), PdfSourceObjectFlag::kVisibleText);

    if (has_form(object)) {
      if (!descend(object, source_id, index_path, holder_matrix, has_text)) return false;
    } else if (!is_form(object)) {
      PdfSourceObjectRecord& record = records_.back();
      record.paint_order = record.first_paint_order = record.last_paint_order = next_paint_order_++;
    }
    has_visible_text = has_visible_text || has_text;
    return true;
  }

  bool descend(FPDF_PAGEOBJECT form, std::uint32_t source_id,
               std::vector<std::uint32_t>& index_path, const PdfSourceMatrix& holder_matrix,
               bool& has_text) {
    if (index_path.size() > static_cast<std::size_t>(engine::kMaxFormDepth)) {
      log_format(kLogWarning, "Page object index skipped: forms nested deeper than {}",
                 engine::kMaxFormDepth);
      return false;
    }
    const std::uint32_t before = next_paint_order_;
    bool form_text = false;
    if (!index_holder(engine::form_holder(form), source_id, index_path,
                      concat_matrices(source_object_matrix(form), holder_matrix), form_text)) {
      return false;
    }
    PdfSourceObjectRecord& record = records_[source_id - 1];
    if (next_paint_order_ != before) {
      record.first_paint_order = before;
      record.last_paint_order = next_paint_order_ - 1;
    }
    if (form_text) {
      record.flags |= flag_bit(PdfSourceObjectFlag::kVisibleText);
      has_text = true;
    }
    return true;
  }

  PdfSourceObjectRecord make_record(FPDF_PAGEOBJECT object, std::uint32_t source_id,
                                    std::uint32_t parent_id,
                                    const std::vector<std::uint32_t>& index_path,
                                    const PdfSourceMatrix& holder_matrix) const {
    PdfSourceObjectRecord record;
    record.source_id = source_id;
    record.parent_id = parent_id;
    record.index_path = index_path;
    record.type = source_object_type(api().FPDFPageObj_GetType(object));
    record.holder_matrix = holder_matrix;
    SourceObjectFacts facts = read_source_object_facts(
        object, concat_matrices(holder_matrix, display_matrix_), texts_with_characters_.contains(object));
    record.bbox = facts.bbox;
    record.flags = facts.flags;
    record.fingerprint = std::move(facts.fingerprint);
    record.content_stream = record.fingerprint.content_stream;
    record.resource_name = record.fingerprint.resource_name;
    record.form_stream_object_number = record.fingerprint.form_stream_object_number;
    return record;
  }

  PdfSourceMatrix display_matrix_;
  const std::unordered_set<FPDF_PAGEOBJECT>& texts_with_characters_;
  std::vector<PdfSourceObjectRecord>& records_;
  std::unordered_map<FPDF_PAGEOBJECT, std::uint32_t>& live_lookup_;
  std::uint32_t next_paint_order_ = 0;
};

std::uint64_t page_signature(const PageGeometry& geometry, std::uint32_t page_object_number,
                             const std::vector<PdfSourceObjectRecord>& records) {
  Fnv1aHasher hasher;
  hasher.u32(page_object_number);
  hasher.f32(geometry.width);
  hasher.f32(geometry.height);
  hasher.i32(geometry.quarter_turns);
  hasher.matrix(geometry.page_matrix);
  hasher.matrix(geometry.display_matrix);
  for (const PdfSourceObjectRecord& record : records) {
    hasher.u32(record.source_id);
    hasher.u32(record.parent_id);
    hasher.byte(static_cast<std::uint8_t>(record.type));
    hasher.u32(record.paint_order);
    hasher.u32(record.first_paint_order);
    hasher.u32(record.last_paint_order);
    hasher.u32(record.flags);
    hasher.i32(record.fingerprint.content_stream);
    hasher.count(record.fingerprint.resource_name.size());
    hasher.bytes(record.fingerprint.resource_name);
    hasher.u32(record.fingerprint.form_stream_object_number);
    hasher.u64(record.fingerprint.content_hash);
    hasher.count(record.index_path.size());
    for (std::uint32_t entry : record.index_path) hasher.u32(entry);
  }
  return hasher.value();
}

}  // namespace

PdfPageObjectIndex::PdfPageObjectIndex(FPDF_PAGE page, FPDF_TEXTPAGE text_page,
                                       std::uint32_t page_number,
                                       PdfSourceFileFingerprint file_fingerprint) {
  fingerprint = file_fingerprint;
  if (page == nullptr || engine::pdfium_api() == nullptr) return;
  engine::EngineLock lock;
  // The caller's text page, else one loaded for the build and closed after it.
  const engine::ScopedTextPage own_text_page =
      text_page == nullptr ? engine::load_text_page(page) : engine::ScopedTextPage();
  const PageGeometry geometry = read_page_geometry(page);
  records.reserve(static_cast<std::size_t>(
      std::min(std::max(engine::page_holder(page).count(), 0), static_cast<int>(kMaxRecords))));
  const std::unordered_set<FPDF_PAGEOBJECT> texts_with_characters =
      text_objects_with_characters(text_page != nullptr ? text_page : own_text_page.get());
  IndexBuilder builder(geometry.display_matrix, texts_with_characters, records, live_lookup_);
  std::vector<std::uint32_t> index_path;
  bool has_visible_text = false;
  if (!builder.index_holder(engine::page_holder(page), 0, index_path, PdfSourceMatrix{},
                            has_visible_text) ||
      !validate_paint_order()) {
    log_format(kLogDebug, "Page object index invalid. page={}", page_number);
    invalidate();
    return;
  }
  valid = true;
  page_object_number = page_number;
  page_signature = morvent::base::page_signature(geometry, page_object_number, records);
}

void PdfPageObjectIndex::invalidate() {
  valid = false;
  records.clear();
  live_lookup_.clear();
  page_signature = 0;
  page_object_number = 0;
}

PdfSourcePageObjects PdfPageObjectIndex::take_source_objects() {
  PdfSourcePageObjects objects = std::move(static_cast<PdfSourcePageObjects&>(*this));
  invalidate();
  return objects;
}

std::uint32_t PdfPageObjectIndex::find_source_id(FPDF_PAGEOBJECT object) const {
  const auto found = live_lookup_.find(object);
  return found == live_lookup_.end() ? 0 : found->second;
}

void PdfPageObjectIndex::release_live_object_lookup() {
  std::unordered_map<FPDF_PAGEOBJECT, std::uint32_t>().swap(live_lookup_);
}

FPDF_PAGEOBJECT PdfPageObjectIndex::resolve_and_validate(FPDF_PAGE page,
                                                         std::uint32_t source_id) const {
  const PdfSourceObjectRecord* record = find_record(source_id);
  if (record == nullptr || record->index_path.empty() || page == nullptr ||
      engine::pdfium_api() == nullptr) {
    return nullptr;
  }
  engine::EngineLock lock;
  engine::PageObjectHolder holder = engine::page_holder(page);
  FPDF_PAGEOBJECT object = nullptr;
  for (std::size_t depth = 0; depth < record->index_path.size(); ++depth) {
    const std::uint32_t entry = record->index_path[depth];
    const int count = holder.count();
    if (count < 0 || entry >= static_cast<std::uint32_t>(count)) return nullptr;
    object = holder.object(static_cast<int>(entry));
    if (object == nullptr) return nullptr;
    if (depth + 1 < record->index_path.size()) {
      if (!has_form(object)) return nullptr;
      holder = engine::form_holder(object);
    }
  }
  return make_source_object_fingerprint(object) == record->fingerprint ? object : nullptr;
}

SourceIdLookup make_source_id_lookup(const PdfPageObjectIndex* index) {
  if (index == nullptr) return [](FPDF_PAGEOBJECT) { return std::uint32_t{0}; };
  return [index](FPDF_PAGEOBJECT object) { return index->find_source_id(object); };
}

}  // namespace morvent::base
