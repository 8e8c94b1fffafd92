#pragma once

#include "pdf/source/pdf_source_file_fingerprint.h"
#include "pdf/source/pdf_source_object_record.h"
#include "pdf/source/pdf_source_page_objects.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace morvent::base {

enum class PdfSourceRenderStatus : std::uint8_t {
  kSuccess = 0,
  kSessionUnavailable = 1,
  kInvalidRequest = 2,
  kPageLoadFailed = 3,
  kSourceIndexInvalid = 4,
  kSelectionBlocked = 5,
  kResolveFailed = 6,
  kNoVisibleOutput = 7,
  kRenderFailed = 8,
};

// "success", "session-unavailable", ...; "unknown" for other values.
const char* pdf_source_render_status_to_string(PdfSourceRenderStatus status);

struct PdfSourceRenderRequest {
  std::int32_t page_index = 0;                  // 0-based page of the session's document
  std::vector<std::uint32_t> source_ids;        // ids of the page's object index
  std::optional<PdfSourceObjectBBox> output_bbox;  // display points; the selection's box if absent
  float scale = 1.0f;                           // pixels per point
  std::uint8_t selection_policy = 0;  // 0: contiguous in paint order; 1: any selection
};

struct PdfSourceRenderResult {
  PdfSourceRenderResult() = default;
  PdfSourceRenderResult(PdfSourceRenderResult&&) = default;
  PdfSourceRenderResult& operator=(PdfSourceRenderResult&&) = default;
  PdfSourceRenderResult(const PdfSourceRenderResult&) = delete;
  PdfSourceRenderResult& operator=(const PdfSourceRenderResult&) = delete;

  PdfSourceRenderStatus status = PdfSourceRenderStatus::kSuccess;
  std::string reason;  // empty on success
  std::uint64_t resolved_object_count = 0;
  PdfSourceObjectBBox output_bbox;   // the box rendered, points
  PdfSourceObjectBBox pixel_bbox;    // the output box widened to whole pixels, points
  PdfSourceObjectBBox content_bbox;  // the pixels that received paint, points
  cv::Mat image;                     // 8-bit B, G, R, A of the whole pixel box
  bool page_matched = false;
  bool page_cache_hit = false;
  double page_prepare_ms = 0.0;
  double render_ms = 0.0;
  std::uint64_t image_bytes = 0;
};

// Renders chosen source objects of one page, and nothing else of it, into a transparent
// raster, from its own engine document of the file the index was built on. Selections whose
// look depends on objects outside them are refused.
class PdfSourceRenderSession {
 public:
  PdfSourceRenderSession(const std::string& path, const std::string& password);
  ~PdfSourceRenderSession();
  PdfSourceRenderSession(const PdfSourceRenderSession&) = delete;
  PdfSourceRenderSession& operator=(const PdfSourceRenderSession&) = delete;

  // Closes the cached page and drops its index.
  void clear_page_cache();
  // `index` is the conversion's index of the requested page. Serialised per session.
  PdfSourceRenderResult render(const PdfSourceRenderRequest& request,
                               const PdfSourcePageObjects& index);

  // The source document opened: renders can be asked for.
  bool is_open() const;
  double open_ms() const { return open_ms_; }
  const std::string& failure_reason() const { return failure_reason_; }

 private:
  PdfSourceRenderResult render_locked(const PdfSourceRenderRequest& request,
                                      const PdfSourcePageObjects& index);
  // Loads (or reuses) the page and its index; false when the page cannot be loaded.
  bool prepare_page(std::int32_t page_index, bool& cache_hit);

  // The engine document and its cached page, kept out of this header.
  struct EngineState;
  std::unique_ptr<EngineState> engine_;
  double open_ms_ = 0.0;
  std::string failure_reason_;
  std::mutex mutex_;
};

// 1 to 32768 pixels a side and at most 67108864 in all.
bool pdf_source_render_bitmap_size_supported(std::uint64_t width, std::uint64_t height);
// The box's whole-pixel extent at `scale` exists and has a supported size.
bool pdf_source_render_output_bbox_supported(const PdfSourceObjectBBox& bbox, float scale);

}  // namespace morvent::base
