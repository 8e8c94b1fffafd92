#include "writers/spreadsheet/vel_xlsx.h"

#include <xlsxwriter.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "model/string_utils.h"
#include "model/xml_chars.h"
#include "morvent/error_code.h"
#include "utils/vel_cv_utils.h"
#include "writers/spreadsheet/xlsx_formats.h"

namespace velxlsx {
namespace {

// Sheet pixels per page point.
constexpr double kPixelsPerPoint = 1.5;
constexpr double kDefaultPictureScale = 0.7;

bool overlaps(const VELXlsx::MergedRange& a, const VELXlsx::MergedRange& b) {
  return a.first_row <= b.last_row && b.first_row <= a.last_row && a.first_col <= b.last_col &&
         b.first_col <= a.last_col;
}

// The image as PNG: a spilled image's file already is one.
std::vector<unsigned char> png_bytes(const nimbel::common::ImageObject& image) {
  std::vector<unsigned char> png;
  if (image.spilled) {
    std::ifstream file(morvent::utils::StringUtils::u8str_to_path(image.spill_path), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!png.empty()) return png;
  }
  morvent::utils::VelCVUtils::encode_image_by_object(image, ".png", png);
  return png;
}

}  // namespace

VELXlsx::VELXlsx(const std::string& path) {
  workbook = workbook_new(path.c_str());
  if (workbook == nullptr) return;
  static char comments[] = "Powered by Morvent 1.2.0";
  lxw_doc_properties properties{};
  properties.comments = comments;
  workbook_set_properties(workbook, &properties);
}

VELXlsx::~VELXlsx() { Close(); }

int VELXlsx::Close() {
  if (workbook == nullptr) return morvent::base::kOutputCreateFailed;
  const lxw_error error = workbook_close(workbook);
  workbook = nullptr;
  worksheet = nullptr;
  if (error == LXW_NO_ERROR) return morvent::base::kSuccess;
  return error == LXW_ERROR_CREATING_XLSX_FILE ? morvent::base::kOutputCreateFailed
                                               : morvent::base::kOutputWriteFailed;
}

bool VELXlsx::can_write(int row, int col) const {
  return worksheet != nullptr && row >= 0 && col >= 0;
}

lxw_format* VELXlsx::new_format() { return workbook_add_format(workbook); }

void VELXlsx::AppendSheet(const std::string& name) {
  if (workbook == nullptr) return;
  const std::string sheet_name =
      morvent::utils::xml_safe_text(morvent::utils::StringUtils::str_to_u8str(name));
  worksheet = workbook_add_worksheet(workbook, sheet_name.empty() ? nullptr : sheet_name.c_str());
  merged_ranges.clear();
}

bool VELXlsx::TryMergeRange(int first_row, int last_row, int first_col, int last_col,
                            lxw_format* format) {
  if (!can_write(first_row, first_col) || last_col < first_col || last_row < first_row) {
    return false;
  }
  if (first_row == last_row && first_col == last_col) return true;
  const MergedRange range{first_row, last_row, first_col, last_col};
  for (const MergedRange& earlier : merged_ranges) {
    if (overlaps(range, earlier)) return false;
  }
  const lxw_error error = worksheet_merge_range(
      worksheet, static_cast<lxw_row_t>(first_row), static_cast<lxw_col_t>(first_col),
      static_cast<lxw_row_t>(last_row), static_cast<lxw_col_t>(last_col), "", format);
  if (error != LXW_NO_ERROR) return false;
  merged_ranges.push_back(range);
  return true;
}

void VELXlsx::MergeRange(int first_row, int last_row, int first_col, int last_col,
                         const nimbel::common::Color* fill) {
  if (workbook == nullptr) return;
  lxw_format* format = nullptr;
  if (fill != nullptr) {
    format = new_format();
    XlsxFormats::set_fill(format, fill);
  }
  TryMergeRange(first_row, last_row, first_col, last_col, format);
}

void VELXlsx::SetRangeBackground(int first_row, int last_row, int first_col, int last_col,
                                 const nimbel::common::Color& fill) {
  if (last_col < first_col || last_row < first_row || fill.a == 0 ||
      !can_write(first_row, first_col)) {
    return;
  }
  lxw_format* format = new_format();
  XlsxFormats::set_fill(format, &fill);
  for (int row = first_row; row <= last_row; ++row) {
    for (int col = first_col; col <= last_col; ++col) {
      worksheet_write_blank(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                            format);
    }
  }
}

void VELXlsx::AppendImage(int row, int col, const nimbel::common::ImageObject& image,
                          int x_offset, int y_offset, double x_scale, double y_scale) {
  if (!can_write(row, col)) return;
  const std::vector<unsigned char> png = png_bytes(image);
  if (png.empty()) return;
  lxw_image_options options{};
  options.x_offset = x_offset;
  options.y_offset = y_offset;
  options.x_scale = x_scale > 0.0 ? x_scale : kDefaultPictureScale;
  options.y_scale = y_scale > 0.0 ? y_scale : kDefaultPictureScale;
  options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
  worksheet_insert_image_buffer_opt(worksheet, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(col), png.data(), png.size(),
                                    &options);
}

void VELXlsx::SetRowHeight(int row, float height) {
  if (!can_write(row, 0) || !std::isfinite(height) || height <= 0.0f) return;
  // Rows are shown at 0.75 of their pixel size; heights are kept in 1/20 pt steps.
  constexpr double kRowScale = kPixelsPerPoint * 0.75;
  constexpr double kSteps = 20.0;
  const double shown = std::ceil(static_cast<double>(height) * kRowScale * kSteps) / kSteps;
  worksheet_set_row(worksheet, static_cast<lxw_row_t>(row), shown, nullptr);
}

void VELXlsx::SetColWidth(int col, float width) {
  if (!can_write(0, col)) return;
  // Far beyond the widest column a sheet shows; also keeps the pixel count in range.
  constexpr float kMaxPixels = 65535.0f;
  const float pixels = width * static_cast<float>(kPixelsPerPoint);
  if (!(pixels >= 0.0f && pixels <= kMaxPixels)) return;
  worksheet_set_column_pixels(worksheet, static_cast<lxw_col_t>(col),
                              static_cast<lxw_col_t>(col), static_cast<std::uint32_t>(pixels),
                              nullptr);
}

}  // namespace velxlsx
