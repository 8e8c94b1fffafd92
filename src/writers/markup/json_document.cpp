/*
 * Builds a JSON result in memory and writes it as a plain file or, with image extraction, as an
 * entry of a zip archive. SetOutputPath has to come first, because AppendPage may already open the
 * archive there. AppendPage adds a page object and a metric and sends the page's PNG straight to
 * the archive; Save then joins pages, catalogue, metrics and detail into one document. Archive
 * errors do not stop AppendPage: archive_failed remembers them and Save turns them into an error
 * code.
 */
#include "writers/markup/json_document.h"

#include <filesystem>
#include <fstream>

#include <opencv2/imgproc.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "utils/vel_cv_utils.h"
#include "writers/markup/json_values.h"

namespace veljson {

namespace {

constexpr char kVersion[] = "1.2.0";
// A page image side above this many points is not made.
constexpr float kMaxPageImageSide = 20000.0f;

// The page at one pixel per point, the size its raster is resized to; 0 x 0 for a page too
// small or too large.
cv::Size point_size(const nimbel::common::Page& page) {
  // Sides of at least 1 cannot truncate to 0 below, and a NaN side fails the comparisons too. A
  // width of 612.9 becomes 612.
  const bool sized = page.page_width >= 1.0f && page.page_height >= 1.0f &&
                     page.page_width <= kMaxPageImageSide && page.page_height <= kMaxPageImageSide;
  if (!sized) return {};
  return {static_cast<int>(page.page_width), static_cast<int>(page.page_height)};
}

// The page raster, at one pixel per point when its scale says otherwise; empty without one.
cv::Mat page_image(const nimbel::common::Page& page) {
  const cv::Mat raster = morvent::utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  // At scale 1 the result may be a view of the page's own pixels, so it must not outlive the page.
  if (raster.empty() || page.image_scale == 1.0f) return raster;
  const cv::Size size = point_size(page);
  if (size.empty()) return {};
  cv::Mat resized;
  cv::resize(raster, resized, size, 0, 0, cv::INTER_LINEAR);
  return resized;
}

void remove_file(const std::string& path) {
  // With an error code the removal does not throw on a file system error; a failed clean-up is
  // ignored.
  std::error_code error;
  std::filesystem::remove(path, error);
}

}  // namespace

VELJson::VELJson(const morvent::base::ConvertOptions& options)
    : extract_images(options.extract_images), structured_tables(options.structured_tables) {
  // A new rapidjson document is null, and AddMember needs an object.
  document.SetObject();
}

void VELJson::SetOutputPath(const std::string& path) {
  output_path = path;
  if (!extract_images) return;
  const std::filesystem::path file(path);
  // "out/report.json" becomes "out/report.zip".
  output_path = (file.parent_path() / (file.stem().string() + ".zip")).string();
}

// Opens the archive on first use; later calls find it open and return at once. A failure stays in
// archive_failed even if a later attempt succeeds.
bool VELJson::ensure_archive() {
  if (archive.is_open()) return true;
  if (archive.open(output_path)) return true;
  archive_failed = true;
  morvent::log_format(morvent::kLogError, "JSON archive {} cannot be created", output_path);
  return false;
}

bool VELJson::write_entry(const std::string& name, const void* data, std::size_t size) {
  if (!archive.is_open()) return false;
  const bool written = archive.write_entry(name, data, size);
  // One failed entry marks the whole archive as failed, whatever is written after it.
  archive_failed = archive_failed || !written;
  return written;
}

void VELJson::add_page_image(const nimbel::common::Page& page, MetricItem& metric) {
  const cv::Mat image = page_image(page);
  // A result without an archive reads no page raster: its size is the one it would have had.
  const cv::Size size = image.empty() ? point_size(page) : image.size();
  metric.page_image_width = size.width;
  metric.page_image_height = size.height;
  std::vector<unsigned char> png;
  // Without an archive or an image no PNG is written, but the metric keeps the size set above.
  if (!archive.is_open() || !morvent::utils::VelCVUtils::encode_image_by_mat(image, ".png", png)) {
    return;
  }
  write_entry(metric.image_id, png.data(), png.size());
}

void VELJson::AppendPage(const nimbel::common::Page& page) {
  // Numbering starts again on each page.
  next_paragraph_id = 1;
  next_item_id = 0;
  current_page_id = page.number;
  // Must precede add_page_image, which skips the PNG while the archive is closed.
  if (extract_images) ensure_archive();
  MetricItem& metric = metrics.emplace_back();
  metric.page_id = page.number;
  metric.image_id = "page/page_" + std::to_string(page.number) + ".png";
  metric.angle = page.is_horizontal ? 0 : 90;
  add_page_image(page, metric);

  auto& allocator = document.GetAllocator();
  Value page_object(rapidjson::kObjectType);
  page_object.AddMember("angle", metric.angle, allocator);
  page_object.AddMember("page_id", page.number, allocator);
  page_object.AddMember("image_id", JsonValues::string(metric.image_id, allocator), allocator);
  page_object.AddMember("height", JsonValues::number(page.page_height), allocator);
  page_object.AddMember("width", JsonValues::number(page.page_width), allocator);
  AppendSections(page, page_object);
  pages.PushBack(page_object, allocator);
}

int VELJson::Save() {
  auto& allocator = document.GetAllocator();
  // Taken before the pages are added to the document: AddMember moves them and leaves the member
  // null, which is why Save works once per object.
  const int count = static_cast<int>(pages.Size());
  document.AddMember("success_count", count, allocator);
  document.AddMember("total_count", count, allocator);
  document.AddMember("version", kVersion, allocator);
  document.AddMember("pages", pages, allocator);
  document.AddMember("catalog", buildCatalogue(), allocator);
  document.AddMember("metrics", buildMetrics(), allocator);
  document.AddMember("detail", buildDetail(), allocator);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  const std::string text(buffer.GetString(), buffer.GetSize());
  return extract_images ? finish_archive(text) : write_plain(text);
}

int VELJson::write_plain(const std::string& text) const {
  std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
  if (!out) {
    morvent::log_format(morvent::kLogError, "JSON file {} cannot be created", output_path);
    return morvent::base::kOutputCreateFailed;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a write error that shows up only then is caught by the test
  // below.
  out.close();
  if (out) return morvent::base::kSuccess;
  morvent::log_format(morvent::kLogError, "JSON file {} cannot be written", output_path);
  remove_file(output_path);
  return morvent::base::kOutputWriteFailed;
}

int VELJson::finish_archive(const std::string& text) {
  // Opens the archive here when no page was appended.
  if (!ensure_archive()) return morvent::base::kOutputCreateFailed;
  const std::string entry = std::filesystem::path(output_path).stem().string() + ".json";
  // The result can be ignored, as write_entry records a failure in archive_failed.
  write_entry(entry, text.data(), text.size());
  // close comes first in the condition so that it runs even after a failed entry, before the file
  // is removed.
  if (archive.close() && !archive_failed) return morvent::base::kSuccess;
  morvent::log_format(morvent::kLogError, "JSON archive {} cannot be written", output_path);
  remove_file(output_path);
  return morvent::base::kOutputWriteFailed;
}

}  // namespace veljson
