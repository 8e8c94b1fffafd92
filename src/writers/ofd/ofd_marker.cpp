/*
 * Builds an OFD package as a folder of XML parts, pictures and a font below the temporary image
 * path, then zips it to the output path. Each page added is written at once, while its ids, code
 * points and a running digest are kept for save, which needs them for the font subset, the shared
 * parts and the document id. The temporary path must therefore be set before the first page, and
 * all pages added in order before save.
 */
#include "writers/ofd/ofd_marker.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "font/sfnt/name_table.h"
#include "font/sfnt/sfnt_reader.h"
#include "utils/font_subset_utils.h"
#include "model/hash_utils.h"
#include "model/page.h"
#include "model/string_utils.h"
#include "model/utf8.h"
#include "model/vel_logger.h"
#include "model/zip_writer.h"
#include "utils/vel_cv_utils.h"
#include "writers/ofd/ofd_xml.h"
#include "writers/page_text_layer.h"

namespace morvent::conversion::ofd {
namespace {

namespace fs = std::filesystem;
using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;

constexpr float kMillimetresPerPoint = 25.4f / 72.0f;
// The text's box reaches this share of its size above the baseline.
constexpr float kAscentShare = 0.8f;
// A font every OFD reader of Chinese documents knows, for text whose font is named only.
constexpr const char* kNamedFont = "SimSun";
// 256 MiB; a larger font file counts as unreadable, and the text's font is then named only.
constexpr std::uintmax_t kMaxFontFileBytes = std::uintmax_t{1} << 28;

float mm(float points) { return points * kMillimetresPerPoint; }

fs::path to_path(const std::string& text) { return utils::StringUtils::u8str_to_path(text); }

bool write_file(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails late still shows in the stream state tested
  // below.
  out.close();
  return !error && out.good();
}

// An empty result stands for a missing, empty, oversized or partly read file alike, so the caller
// needs a single test.
std::vector<std::uint8_t> read_file(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(to_path(path), error);
  if (error || size == 0 || size > kMaxFontFileBytes) return {};
  std::ifstream in(to_path(path), std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

// The page's pictures in the order of its bands; only the one over the whole page when there
// is one, since it shows everything else.
std::vector<const ImageObject*> page_pictures(Page& page) {
  // These pointers refer to objects owned by the page, whose lists must not change while the
  // result is in use.
  std::vector<const ImageObject*> pictures;
  const auto collect = [&](std::vector<PageObject>& objects) {
    for (PageObject& object : objects) {
      const ImageObject* image = object.get_image();
      if (image != nullptr && image->has_data() && image->rect.valid()) pictures.push_back(image);
    }
  };
  collect(page.header_objects);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) collect(column.objects);
    collect(section.flow_objects);
  }
  for (auto& fat : page.fat_objects) collect(fat.members);
  collect(page.objects);
  collect(page.footer_objects);
  for (const ImageObject* image : pictures) {
    if (ofd_marker::covers_page(*image, page)) return {image};
  }
  return pictures;
}

}  // namespace

// Half a point of slack on each edge absorbs rounding: on a page 595 points wide, a picture from
// 0.4 to 594.6 still covers the width. One reaching beyond the page counts as well.
bool ofd_marker::covers_page(const ImageObject& image, const Page& page) {
  return image.rect.left <= 0.5f && image.rect.top <= 0.5f && image.rect.right >= page.page_width - 0.5f &&
         image.rect.bottom >= page.page_height - 0.5f;
}

ofd_marker::ofd_marker(const std::string& output_path, const base::InternalConvertOptions& options)
    : output_path_(output_path), options_(options) {}

void ofd_marker::set_image_temp_path(const std::string& path) { image_temp_path_ = path; }

void ofd_marker::set_font_path(const std::string& path) { font_path_ = path; }

std::string ofd_marker::package_folder() const {
  return utils::StringUtils::path_to_u8str(to_path(image_temp_path_) / "ofd");
}

// The font entry is made at the first text run, so a document without text has no font and spends
// no id on one. Later runs share the same entry.
std::int64_t ofd_marker::text_font() {
  if (document_.fonts.empty()) document_.fonts.push_back({document_.next_id(), kNamedFont, {}});
  return document_.fonts.front().id;
}

bool ofd_marker::add_page(Page& page) {
  const fs::path documents = to_path(package_folder()) / "Doc_0";
  // The number of pages already added names this page's folder, from Page_0 on. Page 0 also
  // supplies the size that save writes for the whole document.
  const std::size_t index = document_.pages.size();
  if (index == 0) {
    first_page_width_ = mm(page.page_width);
    first_page_height_ = mm(page.page_height);
  }
  velofd::OfdPageContent content;
  content.width = mm(page.page_width);
  content.height = mm(page.page_height);
  // Ids follow the order of the calls: a first page with one picture and one text run gives page
  // 1, layer 2, picture file 3, picture object 4, text object 5 and font 6.
  const std::int64_t page_id = document_.next_id();
  content.layer_id = document_.next_id();
  bool page_picture = false;
  const std::vector<const ImageObject*> pictures = page_pictures(page);
  std::error_code error;
  if (!pictures.empty()) fs::create_directories(documents / "Res", error);
  for (const ImageObject* image : pictures) {
    const std::int64_t resource = document_.next_id();
    // A rendered page is a photograph of it: JPEG holds it at a fraction of PNG's size.
    const bool whole_page = covers_page(*image, page);
    const std::string file = "image_" + std::to_string(resource) + (whole_page ? ".jpg" : ".png");
    if (!utils::VelCVUtils::save_image_by_object(*image, utils::StringUtils::path_to_u8str(documents / "Res" / file))) {
      log_format(kLogError, "OFD picture cannot be written. page={}", page.number);
      return false;
    }
    document_.images.push_back({resource, file});
    const nimbel::common::Rect& r = image->rect;
    content.pictures.push_back({document_.next_id(), resource, mm(r.left), mm(r.top), mm(r.width()), mm(r.height())});
    // Becomes true only when the options ask for an image layer and this picture covers the page;
    // the page's text entries then carry false as their last value.
    page_picture = page_picture || (options_.image_layer && whole_page);
  }
  for (const TextLayerRun& run : PageTextLayer::page_runs(page)) {
    // A 10 point run with its baseline at 100 has its top at 92, and the baseline lies 8 below
    // that top.
    const float top = run.baseline - kAscentShare * run.font_size;
    content.texts.push_back({document_.next_id(), text_font(), run.text, mm(run.left), mm(top),
                             mm(run.right - run.left), mm(run.font_size), mm(kAscentShare * run.font_size),
                             mm(run.font_size), !page_picture});
    // The set gathers the characters of all pages, because the font is cut down only once, in
    // save.
    std::size_t pos = 0;
    while (pos < run.text.size()) code_points_.insert(utils::utf8::decode_next(run.text, &pos));
  }
  const std::string base_location = "Pages/Page_" + std::to_string(index) + "/Content.xml";
  const std::string xml = velofd::OfdXml::page(content);
  if (!write_file(documents / base_location, xml)) {
    log_format(kLogError, "OFD page cannot be written. page={}", page.number);
    return false;
  }
  // Each digest takes in the one before it, so the final value depends on the content of all pages
  // and on their order.
  content_digest_ = utils::HashUtils::fnv1a_64(content_digest_ + xml);
  // Listed only after its content file is written, so the document part names no page that failed.
  document_.pages.push_back({page_id, base_location});
  return true;
}

// Returns the name to list for the font and sets its file only once the subset is on disk. Without
// a program, a subset or a written file, the font stays named only. A subset whose family name
// cannot be read is still embedded, under the fallback name.
std::string ofd_marker::write_font_file(velofd::OfdFontResource& font) const {
  const std::vector<std::uint8_t> program = read_file(font_path_);
  const std::vector<std::uint32_t> code_points(code_points_.begin(), code_points_.end());
  std::vector<std::uint8_t> subset;
  if (program.empty() || !utils::FontSubsetUtils::subset_truetype_font(program, code_points, true, &subset)) {
    return kNamedFont;
  }
  const std::string file = "font_" + std::to_string(font.id) + ".ttf";
  const fs::path path = to_path(package_folder()) / "Doc_0" / "Res" / file;
  if (!write_file(path, std::string(subset.begin(), subset.end()))) return kNamedFont;
  font.file = file;
  nimbel::font::NameTable names;
  const nimbel::font::SFNTReader reader(subset);
  if (reader.valid() && reader.LoadTable("name", names)) return names.getFontFamilyName().value_or(kNamedFont);
  return kNamedFont;
}

bool ofd_marker::save(const std::string& title, const std::function<bool()>& cancelled) {
  // Works on a copy, so the embedded file and the new name reach the public resources while
  // document_ keeps its own entry unchanged.
  std::vector<velofd::OfdFontResource> fonts = document_.fonts;
  if (!fonts.empty() && !font_path_.empty()) fonts.front().name = write_font_file(fonts.front());
  const fs::path folder = to_path(package_folder());
  // Joins the pages' digest to a second hash that mixes in the title, so the same page content and
  // title give the same id again.
  const std::string doc_id = content_digest_ + utils::HashUtils::fnv1a_64(title + content_digest_);
  // The chain stops at the first part that fails, and zipping waits until all four are on disk.
  const bool written =
      write_file(folder / "OFD.xml", velofd::OfdXml::entry(doc_id, title)) &&
      write_file(folder / "Doc_0" / "Document.xml",
                 velofd::OfdXml::document(document_, first_page_width_, first_page_height_)) &&
      write_file(folder / "Doc_0" / "PublicRes.xml", velofd::OfdXml::public_resources(fonts)) &&
      write_file(folder / "Doc_0" / "DocumentRes.xml", velofd::OfdXml::document_resources(document_.images));
  if (!written) {
    log_format(kLogError, "OFD document parts cannot be written. folder={}", package_folder());
    return false;
  }
  return utils::zip_folder(folder, to_path(output_path_), cancelled);
}

}  // namespace morvent::conversion::ofd
