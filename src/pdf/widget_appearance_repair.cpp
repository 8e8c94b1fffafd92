/*
 * Finds text fields whose normal appearance draws their value through a font that reads the shown
 * bytes as fewer characters, and has the engine draw those appearances anew. The data narrows in
 * steps: page annotations become ShownWidget, then MalformedWidget, then Rebuild. Each step points
 * into the vector of the one before, so the earlier vectors must stay alive and unmoved while
 * later steps run. The page itself changes in apply_rebuilds, after the same regeneration was
 * tried on an in-memory copy. The entry point holds the engine lock for the whole sequence, and
 * the helpers count on that.
 */
#include "pdf/widget_appearance_repair.h"

#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/widget_appearance_text.h"
#include "pdf/widget_scratch_copy.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using engine::pdfium_api;

// Documents are copied to memory to try a regeneration; larger ones are not repaired.
constexpr std::size_t kMaxScratchBytes = 64u << 20;
// A 1 MiB limit handed to read_engine_text for a field value; a field whose value does not come
// back from there is no candidate for repair.
constexpr unsigned long kMaxValueBytes = 1ul << 20;
// Events of FPDFAnnot_GetFormAdditionalActionJavaScript.
constexpr int kActionFormat = 13;
constexpr int kActionCalculate = 15;
constexpr int kExcludedFieldFlags = engine::kFpdfFormFlagTextPassword |
                                    engine::kFpdfFormFlagTextFileSelect |
                                    engine::kFpdfFormFlagTextRichText;
// The font's encoding is not readable through the engine's interface.
constexpr const char* kEncodingUnavailable = "unavailable";

// A widget whose normal appearance plainly shows single-byte Western text in one font.
struct ShownWidget {
  // Index among all annotations of the page, not a running number of widgets: with a link at 0 and
  // widgets at 1 and 2, the entries hold 1 and 2. The same index addresses the widget on the
  // copies.
  int index = 0;
  std::u16string appearance;  // the normal appearance content as the engine reports it
  AppearanceText shown;
};

// A ShownWidget on its way through find_malformed. `value` equals the decoded shown bytes, and
// `cmap_chars` is 0 until the count on the copy is in; in the returned list it is above 0 and
// below the number of shown bytes.
struct MalformedWidget {
  const ShownWidget* widget = nullptr;
  std::u32string value;
  int cmap_chars = 0;
};

// A regeneration tried on the copy: the new content, or the reason it is not kept.
struct Rebuild {
  const MalformedWidget* widget = nullptr;
  std::u16string appearance;
  // A string literal that ends up in the log; null means the regeneration may be applied to the
  // page.
  const char* failure = nullptr;
};

// Turns the content back into bytes first, because the parser works on bytes while the engine
// reports UTF-16. A single character without a byte in the document encoding rejects the whole
// widget, as does content that ends inside a token, a second font, or text that fails the Western
// test.
std::optional<AppearanceText> plain_single_font_text(const std::u16string& content) {
  const std::optional<std::string> bytes = encode_pdf_doc_text(content);
  if (!bytes) return std::nullopt;
  AppearanceText shown = parse_appearance_text(*bytes);
  if (!shown.complete || !shown.has_text || shown.ambiguous ||
      !is_single_byte_western_value(shown.text)) {
    return std::nullopt;
  }
  return shown;
}

std::vector<ShownWidget> widgets_showing_plain_text(engine::FPDF_PAGE page,
                                                    std::int32_t& inspected) {
  const engine::PdfiumApi* api = pdfium_api();
  std::vector<ShownWidget> widgets;
  const int count = api->FPDFPage_GetAnnotCount(page);
  for (int i = 0; i < count; ++i) {
    engine::ScopedAnnotation annot = engine::open_annotation(page, i);
    if (!annot || api->FPDFAnnot_GetSubtype(annot.get()) != engine::kFpdfAnnotWidget) continue;
    // Counted before the filters below, so `inspected` also covers widgets that are then passed
    // over, such as those without a normal appearance.
    ++inspected;
    std::u16string appearance = normal_appearance_content(annot.get());
    if (appearance.empty()) continue;
    if (std::optional<AppearanceText> shown = plain_single_font_text(appearance)) {
      widgets.push_back({i, std::move(appearance), std::move(*shown)});
    }
  }
  return widgets;
}

bool has_action_script(engine::FPDF_FORMHANDLE form, engine::FPDF_ANNOTATION annot, int event) {
  // Without a buffer the engine only reports the size it needs, in bytes and with the two-byte
  // UTF-16 terminator. A result of 2 is therefore an empty script and counts as none.
  return pdfium_api()->FPDFAnnot_GetFormAdditionalActionJavaScript(form, annot, event, nullptr,
                                                                     0) > 2;
}

// The value of a plain text field (no password, file select, rich text, rich value, format
// or calculate script) when it is Western text; field attributes are inherited.
std::optional<std::u32string> plain_text_field_value(engine::FPDF_FORMHANDLE form,
                                                     engine::FPDF_ANNOTATION annot) {
  const engine::PdfiumApi* api = pdfium_api();
  // A format script can make a field show something other than its stored value, and a password
  // field hides it, so comparing value and appearance would prove nothing for such fields.
  if (api->FPDFAnnot_GetFormFieldType(form, annot) != engine::kFpdfFormFieldTextField ||
      (api->FPDFAnnot_GetFormFieldFlags(form, annot) & kExcludedFieldFlags) != 0 ||
      api->FPDFAnnot_HasKey(annot, "RV") != 0 || has_action_script(form, annot, kActionFormat) ||
      has_action_script(form, annot, kActionCalculate)) {
    return std::nullopt;
  }
  const std::optional<std::u16string> value = read_engine_text(
      [&](engine::FPDF_WCHAR* buffer, unsigned long length) {
        return api->FPDFAnnot_GetFormFieldValue(form, annot, buffer, length);
      },
      kMaxValueBytes);
  if (!value) return std::nullopt;
  std::u32string text = utf16_code_points(*value);
  if (!is_western_text(text)) return std::nullopt;
  return text;
}

// Ten shown bytes read as five characters are malformed; ten read as ten are not. A count of 0 is
// not taken as malformed, and testing the sign first keeps a negative count from becoming a huge
// size in the cast.
bool is_malformed_count(int cmap_chars, std::size_t bytes) {
  return cmap_chars > 0 && static_cast<std::size_t>(cmap_chars) < bytes;
}

// The listed widgets that are plain text fields showing exactly their value in a font that
// reads the shown bytes as fewer characters. The field is judged in the document itself (a
// form environment without a page changes nothing); the characters are counted on a copy of
// the page alone.
std::vector<MalformedWidget> find_malformed(engine::FPDF_DOCUMENT document,
                                            engine::FPDF_PAGE page, int page_index,
                                            const std::vector<ShownWidget>& widgets) {
  std::vector<MalformedWidget> candidates;
  {
    // The form environment lives in this block only, so it is closed before the copy below is
    // made.
    engine::ScopedFormEnvironment form(document);
    if (form.handle() == nullptr) return {};
    for (const ShownWidget& widget : widgets) {
      engine::ScopedAnnotation annot = engine::open_annotation(page, widget.index);
      if (!annot) continue;
      std::optional<std::u32string> value = plain_text_field_value(form.handle(), annot.get());
      // The match has to be exact. A value with a line break that is drawn as the two strings "ab"
      // and "cd" comes out of the parser as "abcd", so that field is left alone.
      if (value && *value == decode_pdf_doc_bytes(widget.shown.text)) {
        candidates.push_back({&widget, std::move(*value), 0});
      }
    }
  }
  if (candidates.empty()) return {};
  std::vector<int> indices;
  for (const MalformedWidget& candidate : candidates) indices.push_back(candidate.widget->index);
  ScratchDocument copy(document, page_index);
  // The counts are read by position: entry k belongs to candidate k, because `indices` was filled
  // in the order of `candidates`. Without counts no widget is judged malformed and the page stays
  // untouched.
  const std::optional<std::vector<int>> counts = copy.count_shown_characters(indices);
  if (!counts) return {};
  std::vector<MalformedWidget> malformed;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (is_malformed_count((*counts)[k], candidates[k].widget->shown.text.size())) {
      candidates[k].cmap_chars = (*counts)[k];
      malformed.push_back(std::move(candidates[k]));
    }
  }
  return malformed;
}

// The engine's form environment regenerates a normal appearance it finds missing.
void regenerate_normal_appearances(engine::FPDF_DOCUMENT document, engine::FPDF_PAGE page,
                                   const std::vector<int>& indices) {
  const engine::PdfiumApi* api = pdfium_api();
  // The removal has to come first, since the form environment opened below only fills in what is
  // missing. Each annotation is closed again at the end of its round, before that environment
  // exists.
  for (int index : indices) {
    if (engine::ScopedAnnotation annot = engine::open_annotation(page, index)) {
      api->FPDFAnnot_SetAP(annot.get(), engine::kFpdfAnnotAppearanceNormal, nullptr);
    }
  }
  engine::ScopedFormEnvironment form(document);
  form.attach(page);
}

// Content that cannot be turned back into bytes gives 0, and is_malformed_count is false for 0
// bytes.
std::size_t shown_byte_count(const std::u16string& content) {
  const std::optional<std::string> bytes = encode_pdf_doc_text(content);
  return bytes ? parse_appearance_text(*bytes).text.size() : 0;
}

// A regenerated appearance that is missing or unchanged is not kept.
const char* rebuild_failure(const std::u16string& before, const std::u16string& after) {
  if (after.empty()) return "missing_normal_appearance";
  if (after == before) return "appearance_unchanged";
  return nullptr;
}

// Regenerates all malformed widgets in one go on a copy of the whole document, then judges them
// one by one. The result has one entry per input widget, in the same order, whether it succeeded
// or not, so that the caller can account for each of them.
std::vector<Rebuild> rebuild_in_copy(const std::string& saved, int page_index,
                                     const std::vector<MalformedWidget>& malformed) {
  std::vector<Rebuild> rebuilds;
  ScratchDocument copy(saved, page_index);
  std::vector<int> indices;
  for (const MalformedWidget& widget : malformed) indices.push_back(widget.widget->index);
  if (copy.page() != nullptr) regenerate_normal_appearances(copy.document(), copy.page(), indices);

  std::vector<std::size_t> to_recount;  // positions in `rebuilds` still showing the value plainly
  for (const MalformedWidget& widget : malformed) {
    // Starts out as a failure, so a copy whose page did not load reports every widget as failed.
    // An annotation that does not open leaves `appearance` empty and gets the same reason from
    // rebuild_failure.
    Rebuild rebuild{&widget, {}, "missing_normal_appearance"};
    if (copy.page() != nullptr) {
      if (engine::ScopedAnnotation annot =
              engine::open_annotation(copy.page(), widget.widget->index)) {
        rebuild.appearance = normal_appearance_content(annot.get());
      }
      rebuild.failure = rebuild_failure(widget.widget->appearance, rebuild.appearance);
    }
    if (rebuild.failure == nullptr) {
      const std::optional<std::string> bytes = encode_pdf_doc_text(rebuild.appearance);
      const AppearanceText shown = bytes ? parse_appearance_text(*bytes) : AppearanceText{};
      if (!shown.complete || !shown.has_text) {
        rebuild.failure = "generated_text_missing";
      } else if (!shown.ambiguous && is_single_byte_western_value(shown.text) &&
                 decode_pdf_doc_bytes(shown.text) == widget.value) {
        // Taken before the push_back below, so the current size is the position this entry will
        // get. Positions are kept instead of pointers because `rebuilds` may reallocate as it
        // grows.
        to_recount.push_back(rebuilds.size());
      }
    }
    rebuilds.push_back(std::move(rebuild));
  }
  if (to_recount.empty()) return rebuilds;
  std::vector<int> recount_indices;
  for (std::size_t position : to_recount) {
    recount_indices.push_back(rebuilds[position].widget->widget->index);
  }
  const std::optional<std::vector<int>> counts = copy.count_shown_characters(recount_indices);
  for (std::size_t k = 0; k < to_recount.size(); ++k) {
    Rebuild& rebuild = rebuilds[to_recount[k]];
    const std::size_t bytes = shown_byte_count(rebuild.appearance);
    // With 8 shown bytes, a font that now reads 8 characters lets the rebuild stand, while 4 drops
    // it. If the count fails as a whole, all rebuilds waiting for it are dropped.
    if (!counts || is_malformed_count((*counts)[k], bytes)) {
      rebuild.failure = "malformed_after_rebuild";
    }
  }
  return rebuilds;
}

std::vector<int> widgets_without_appearance(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = pdfium_api();
  std::vector<int> indices;
  const int count = api->FPDFPage_GetAnnotCount(page);
  for (int i = 0; i < count; ++i) {
    engine::ScopedAnnotation annot = engine::open_annotation(page, i);
    if (annot && api->FPDFAnnot_GetSubtype(annot.get()) == engine::kFpdfAnnotWidget &&
        api->FPDFAnnot_GetValueType(annot.get(), "AP") != engine::kFpdfObjectDictionary) {
      indices.push_back(i);
    }
  }
  return indices;
}

// Applies the regenerations proven on the copy. The form environment also makes appearances
// for widgets that had none; those go again so the page stays as it was apart from the repair.
void apply_rebuilds(engine::FPDF_DOCUMENT document, engine::FPDF_PAGE page, int page_number,
                    const std::vector<const Rebuild*>& rebuilds, WidgetRepairCounts& counts) {
  const engine::PdfiumApi* api = pdfium_api();
  // Must be listed before the regeneration; afterwards these widgets could not be told from those
  // that had an appearance all along.
  const std::vector<int> bare = widgets_without_appearance(page);
  std::vector<int> indices;
  for (const Rebuild* rebuild : rebuilds) indices.push_back(rebuild->widget->widget->index);
  regenerate_normal_appearances(document, page, indices);
  for (int index : bare) {
    engine::ScopedAnnotation annot = engine::open_annotation(page, index);
    if (!annot) continue;
    // The form environment of the regeneration is closed by now; an open one might fill these gaps
    // again. Every appearance mode is cleared, not just the normal one.
    for (int mode = 0; mode < engine::kFpdfAnnotAppearanceModeCount; ++mode) {
      api->FPDFAnnot_SetAP(annot.get(), mode, nullptr);
    }
  }
  for (const Rebuild* rebuild : rebuilds) {
    const int index = rebuild->widget->widget->index;
    engine::ScopedAnnotation annot = engine::open_annotation(page, index);
    // The trial vouches only for the content it produced, so the widget counts as repaired only if
    // the page now holds exactly that content.
    if (annot && normal_appearance_content(annot.get()) == rebuild->appearance) {
      ++counts.repaired;
      log_format(kLogDebug, "Widget appearance repaired. page={}, annot={}", page_number, index);
    } else {
      ++counts.failed;
      log_format(kLogDebug, "Widget appearance repair failed. page={}, annot={}, reason={}",
                 page_number, index, "regeneration_differs_from_trial");
    }
  }
}

// Tries the regeneration on a copy of the whole document (it reads the interactive form's
// defaults) and applies what the copy proves.
void repair(engine::FPDF_DOCUMENT document, engine::FPDF_PAGE page, int page_number,
            const std::vector<MalformedWidget>& malformed, WidgetRepairCounts& counts) {
  // Without a saved copy there is no trial, so each malformed widget is counted as failed and the
  // page is not touched.
  const std::optional<std::string> saved = ScratchDocument::save(document, kMaxScratchBytes);
  if (!saved) {
    for (const MalformedWidget& widget : malformed) {
      ++counts.failed;
      log_format(kLogDebug, "Widget appearance repair failed. page={}, annot={}, reason={}",
                 page_number, widget.widget->index, "document_copy_unavailable");
    }
    return;
  }
  // The copy takes a zero-based page index: page number 3 is index 2.
  const std::vector<Rebuild> rebuilds = rebuild_in_copy(*saved, page_number - 1, malformed);
  std::vector<const Rebuild*> proven;
  for (const Rebuild& rebuild : rebuilds) {
    if (rebuild.failure == nullptr) {
      // Points into `rebuilds`, which is const and outlives the call to apply_rebuilds.
      proven.push_back(&rebuild);
      continue;
    }
    ++counts.failed;
    log_format(kLogDebug, "Widget appearance repair failed. page={}, annot={}, reason={}",
               page_number, rebuild.widget->widget->index, rebuild.failure);
  }
  if (!proven.empty()) apply_rebuilds(document, page, page_number, proven, counts);
}

}  // namespace

WidgetRepairCounts repair_malformed_widget_appearances(engine::FPDF_DOCUMENT document,
                                                       engine::FPDF_PAGE page, int page_number) {
  WidgetRepairCounts counts;
  const engine::PdfiumApi* api = pdfium_api();
  // Unusable input returns with all counts at 0. A page number below 1 would become a negative
  // index further down.
  if (api == nullptr || document == nullptr || page == nullptr || page_number < 1) return counts;
  engine::EngineLock lock;
  const std::vector<ShownWidget> widgets = widgets_showing_plain_text(page, counts.inspected);
  if (widgets.empty()) return counts;

  const std::vector<MalformedWidget> malformed =
      find_malformed(document, page, page_number - 1, widgets);
  for (const MalformedWidget& widget : malformed) {
    ++counts.malformed;
    log_format(kLogDebug,
               "Malformed widget appearance detected. page={}, annot={}, font={}, encoding={}, "
               "bytes={}, cmap_chars={}",
               page_number, widget.widget->index, widget.widget->shown.font, kEncodingUnavailable,
               widget.widget->shown.text.size(), widget.cmap_chars);
  }
  // Afterwards repaired plus failed equals malformed, because each malformed widget lands in
  // exactly one of the two: of three, one dropped in the trial and two applied as tried give
  // failed 1 and repaired 2.
  if (!malformed.empty()) repair(document, page, page_number, malformed, counts);
  if (counts.failed != 0 || counts.malformed != 0) {
    log_format(kLogDebug,
               "Widget appearance repair completed. page={}, inspected={}, malformed={}, "
               "repaired={}, failed={}",
               page_number, counts.inspected, counts.malformed, counts.repaired, counts.failed);
  }
  return counts;
}

}  // namespace morvent::base
