#include "writers/markup/markdown_document.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/vel_logger.h"
#include "model/zip_writer.h"
#include "morvent/error_code.h"

namespace velmarkdown {

namespace {

using morvent::utils::ZipWriter;

bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool write_entry(ZipWriter& zip, const std::string& name, const std::string& bytes) {
  return zip.write_entry(name, bytes.data(), bytes.size());
}

// The Markdown entry, then every registered image; false at the first that fails.
bool write_entries(ZipWriter& zip, const std::string& entry, const std::string& text,
                   const ImageInfo& images) {
  if (!write_entry(zip, entry, text)) return false;
  for (const auto& [name, source] : images.files) {
    std::string bytes;
    if (!read_file(source, bytes)) {
      morvent::log_format(morvent::kLogError, "Markdown image {} cannot be read", source);
      return false;
    }
    if (!write_entry(zip, "images/" + name, bytes)) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Title> Markdown::AppendTitle(int level) {
  return append(std::make_shared<Title>(level));
}

std::shared_ptr<Paragraph> Markdown::AppendParagraph(const std::string& text) {
  return append(std::make_shared<Paragraph>(text, false, false, false));
}

std::shared_ptr<Orderlist> Markdown::AppendOrderList() {
  return append(std::make_shared<Orderlist>());
}

std::shared_ptr<Unorderlist> Markdown::AppendUnorderList() {
  return append(std::make_shared<Unorderlist>());
}

void Markdown::AppendLineBreak() { append(std::make_shared<Paragraph>()); }

std::shared_ptr<Image> Markdown::AppendImage(const std::string& path, const std::string& alt,
                                             int height, int width, const std::string& align) {
  return append(std::make_shared<Image>(images_, path, alt, height, width, align));
}

std::shared_ptr<Table> Markdown::AppendTable(int rows, int cols) {
  return append(std::make_shared<Table>(rows, cols));
}

void Markdown::AppendSplitLine() { append(Paragraph::Raw("\n___")); }

void Markdown::AppendRawString(const std::string& markdown) { append(Paragraph::Raw(markdown)); }

std::shared_ptr<Paragraph_html> Markdown::AppendParagraph_html() {
  return append(std::make_shared<Paragraph_html>());
}

std::string Markdown::Render() const {
  std::string text;
  for (const std::shared_ptr<Basic>& block : blocks_) text += block->GetString();
  return text;
}

int Markdown::Save(const std::string& path) const {
  return images_->files.empty() ? SaveText(path) : SavePackage(path);
}

int Markdown::SavePackage(const std::string& path) const {
  const std::filesystem::path markdown(path);
  const std::filesystem::path package =
      markdown.parent_path() / (markdown.stem().string() + ".zip");
  ZipWriter zip;
  if (!zip.open(package.string())) {
    morvent::log_format(morvent::kLogError, "Markdown package {} cannot be created",
                        package.string());
    return morvent::base::kOutputCreateFailed;
  }
  const bool written = write_entries(zip, markdown.filename().string(), Render(), *images_);
  if (zip.close() && written) return morvent::base::kSuccess;
  morvent::log_format(morvent::kLogError, "Markdown package {} cannot be written",
                      package.string());
  std::error_code error;
  std::filesystem::remove(package, error);
  return morvent::base::kOutputWriteFailed;
}

int Markdown::SaveText(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    morvent::log_format(morvent::kLogError, "Markdown file {} cannot be created", path);
    return morvent::base::kOutputCreateFailed;
  }
  const std::string text = Render();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out.flush()) return morvent::base::kSuccess;
  morvent::log_format(morvent::kLogError, "Markdown file {} cannot be written", path);
  return morvent::base::kOutputWriteFailed;
}

}  // namespace velmarkdown
