#pragma once

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/converter.h"
#include "pipeline/internal_convert_options.h"
#include "model/file_manager.h"
#include "analysis/utils/page_ranges.h"
#include "model/vel_logger.h"
#include "morvent/convert_options.h"
#include "morvent/error_code.h"
#include "morvent/morvent_records.h"
#include "pdf/engine/engine_failures.h"

namespace morvent::conversion {

namespace detail {

// 0 when a conversion may start with these arguments, else 2 after an error record: null
// input or output paths, an OCR language count outside 0 to 32.
int check_conversion_arguments(const char* input, const char* output,
                               const base::ConvertOptions& options) noexcept;

// The driver's error records for an exception caught during a conversion; each returns the
// result code (7 for out of memory, else 100).
int report_out_of_memory() noexcept;
// An output that cannot be created where the caller asked: the error's own code (8 or 9).
int report_output_path_error(const utils::OutputPathError& error) noexcept;
int report_exception(const std::exception& error) noexcept;
int report_unknown_exception() noexcept;
// `result`, or 7 after an error record when it is a failure other than a cancellation and an
// engine call ran out of memory since `watch` was made: the failure is the engine's exhaustion.
int report_engine_exhaustion(int result, const base::engine::EngineExhaustionWatch& watch) noexcept;

// Wires the host's callback record into a converter for one conversion: the record's handle
// is the converter from construction until destruction of this object.
class CallbackBinding {
 public:
  CallbackBinding(morvent::common::Converter& converter, CConvertCallback* callback);
  ~CallbackBinding();
  CallbackBinding(const CallbackBinding&) = delete;
  CallbackBinding& operator=(const CallbackBinding&) = delete;

 private:
  CConvertCallback* callback_;
};

// The four pipeline steps in order, stopping at the first non-zero result; after four zeros
// the completion report. Then the glyph coverage the conversion read is kept for later
// processes.
int run_pipeline(morvent::common::Converter& converter);

// Runs `body` and returns its result; an exception becomes the result code of its kind, after
// its error record.
template <typename Body>
int run_reporting_exceptions(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return report_out_of_memory();
  } catch (const utils::OutputPathError& error) {
    return report_output_path_error(error);
  } catch (const std::exception& error) {
    return report_exception(error);
  } catch (...) {
    return report_unknown_exception();
  }
}

// The same, and a failure while an engine call ran out of memory becomes 7.
template <typename Body>
int run_reporting_failures(Body&& body) noexcept {
  const base::engine::EngineExhaustionWatch engine_watch;
  return report_engine_exhaustion(run_reporting_exceptions(std::forward<Body>(body)),
                                  engine_watch);
}

}  // namespace detail

// One conversion with a converter of class ConverterClass. Never throws: an exception becomes
// 7 (out of memory) or 100 with an error record; a failure while the engine ran out of memory
// becomes 7.
template <typename ConverterClass>
int Convert(const char* input, const char* password, const char* output,
            const base::ConvertOptions& options, CConvertCallback* callback) noexcept {
  if (const int rejected = detail::check_conversion_arguments(input, output, options)) {
    return rejected;
  }
  return detail::run_reporting_failures([&]() -> int {
    const base::InternalConvertOptions internal = base::copy_convert_options(options);
    const auto converter = std::make_unique<ConverterClass>(
        input, password != nullptr ? password : "", output, internal);
    const detail::CallbackBinding binding(*converter, callback);
    return detail::run_pipeline(*converter);
  });
}

// One complete conversion per selected page, each with that page alone as its page range;
// stops at the first non-zero result. 4 when no page is selected, 7 instead when the engine ran
// out of memory.
template <typename ConverterClass>
int ConvertPerPage(const char* input, const char* password, const char* output,
                   const base::ConvertOptions& options, CConvertCallback* callback) noexcept {
  if (const int rejected = detail::check_conversion_arguments(input, output, options)) {
    return rejected;
  }
  return detail::run_reporting_failures([&]() -> int {
    const std::string password_text = password != nullptr ? password : "";
    const base::InternalConvertOptions internal = base::copy_convert_options(options);
    // The counting converter is gone before the pages convert, so the output name it claimed
    // is free for the first page.
    const int page_count =
        ConverterClass(input, password_text, output, internal).get_page_count();
    const std::vector<int> pages =
        utils::PageRanges::parse_page_ranges(internal.page_ranges, page_count);
    if (pages.empty()) {
      log_format(kLogError, "No pages selected for per-page conversion. path={}", input);
      return base::kNoPage;
    }
    int result = base::kSuccess;
    for (const int page : pages) {
      base::ConvertOptions page_options = internal;
      std::snprintf(page_options.page_ranges, sizeof(page_options.page_ranges), "%d", page + 1);
      result = Convert<ConverterClass>(input, password_text.c_str(), output, page_options,
                                       callback);
      if (result != base::kSuccess) break;
    }
    return result;
  });
}

}  // namespace morvent::conversion
