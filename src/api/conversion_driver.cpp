/*
 * Carries one conversion from argument check to result code. The pipeline runs its steps while
 * callbacks are bound, and the report functions turn caught exceptions into logged codes. Engine
 * memory exhaustion is tracked separately by watches, because an engine call can run out of memory
 * without an exception reaching the driver.
 */
#include "api/conversion_driver.h"

#include "font/caches/glyph_coverage_cache.h"
#include "model/vel_logger.h"
#include "utils/heap_release.h"

namespace morvent::conversion::detail {
namespace {

// Writes an error record; a failure to log is dropped so that the caller still gets its code.
template <typename... Args>
void log_error_noexcept(std::string_view pattern, Args&&... args) noexcept {
  // An exception leaving a noexcept function would terminate the process, so it must end here.
  try {
    log_format(kLogError, pattern, std::forward<Args>(args)...);
  } catch (...) {
  }
}

}  // namespace

int check_conversion_arguments(const char* input, const char* output,
                               const base::ConvertOptions& options) noexcept {
  if (input == nullptr || output == nullptr) {
    log_error_noexcept("Conversion rejected: null input or output path");
    return base::kInvalidInput;
  }
  if (!base::has_valid_ocr_language_count(options)) {
    log_error_noexcept("Conversion rejected: OCR language count {} outside 0 to {}",
                       options.ocr_language_count, base::kMaxOCRLanguages);
    return base::kInvalidInput;
  }
  return base::kSuccess;
}

int report_out_of_memory() noexcept {
  log_error_noexcept("Conversion failed: out of memory");
  return base::kOutOfMemory;
}

int report_output_path_error(const utils::OutputPathError& error) noexcept {
  log_error_noexcept("Conversion failed: {}", error.what());
  return error.result_code();
}

int report_exception(const std::exception& error) noexcept {
  log_error_noexcept("Conversion failed with exception: {}", error.what());
  return base::kUnknownFailure;
}

int report_unknown_exception() noexcept {
  log_error_noexcept("Conversion failed with unknown exception");
  return base::kUnknownFailure;
}

int report_engine_exhaustion(int result, const base::engine::EngineExhaustionWatch& watch) noexcept {
  // A cancellation keeps its own code even when the engine also ran out of memory. Success passes
  // through as well, since run_pipeline_steps makes its own check for that case.
  if (result == base::kSuccess || result == base::kCancelled || result == base::kOutOfMemory ||
      !watch.exhausted()) {
    return result;
  }
  log_error_noexcept("Conversion failed: the PDF engine ran out of memory (step result {})",
                     result);
  return base::kOutOfMemory;
}

// The record holds a plain pointer to the converter, so the converter must outlive this object.
// Convert declares the binding after the converter, which destroys the binding first.
CallbackBinding::CallbackBinding(morvent::common::Converter& converter, CConvertCallback* callback)
    : callback_(callback) {
  // Without a record the converter's callback setters are not called, and the destructor has
  // nothing to clear.
  if (callback_ == nullptr) return;
  callback_->handle = &converter;
  converter.set_progress(callback_->progress);
  converter.set_cancel(callback_->cancel);
  converter.set_ai_ocr_callback(callback_->ai_ocr_run, callback_->ai_ocr_result);
  converter.set_ai_layout_callback(callback_->ai_layout_run, callback_->ai_layout_result);
  converter.set_ai_table_callback(callback_->ai_table_run, callback_->ai_table_result);
}

CallbackBinding::~CallbackBinding() {
  // Clears the handle before the converter goes away, so the host's record does not keep a
  // dangling pointer.
  if (callback_ != nullptr) callback_->handle = nullptr;
}

namespace {

int run_pipeline_steps(morvent::common::Converter& converter) {
  // A non-zero result skips every later step and is returned unchanged: if process_pages gives 4,
  // nothing is prepared or saved and 4 comes back.
  int result = converter.parse_document_original_data();
  // An engine call that runs out of memory while the document is analysed or saved leaves a
  // picture or a part of the output out, so the conversion does not end with success.
  const base::engine::EngineExhaustionWatch after_extraction;
  if (result == base::kSuccess) result = converter.process_pages();
  if (result == base::kSuccess) result = converter.prepare_document_for_save();
  if (result == base::kSuccess) result = converter.save_document();
  if (result == base::kSuccess && after_extraction.exhausted()) {
    log_error_noexcept("Conversion failed: the PDF engine ran out of memory while the document "
                       "was analysed or saved");
    return base::kOutOfMemory;
  }
  // Comes after the exhaustion check, so completion is not reported for a conversion that returns
  // kOutOfMemory.
  if (result == base::kSuccess) converter.report_conversion_complete();
  return result;
}

}  // namespace

int run_pipeline(morvent::common::Converter& converter) {
  // Lives until the function returns, so it spans the saving of the glyph coverage too.
  const morvent::utils::ScopedRunningConversion running;
  const int result = run_pipeline_steps(converter);
  // The faces this conversion read are kept for the next process, whatever the result.
  base::save_glyph_coverage_cache();
  return result;
}

}  // namespace morvent::conversion::detail
