#include "docx/docx_document_saving.h"

#include <span>
#include <utility>

#include "docx/maker/docx_maker.h"
#include "model/file_manager.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Page;
template <typename T>
using PerPage = DocxMaker::PerPage<T>;

// The document maker's inputs, one list per kind, each indexed by the page's position.
struct MakerPageLists {
  PerPage<razizov::model::DrawingPathGroupProperties> drawing_path_groups;
  PerPage<std::uint64_t> drawing_path_group_tokens;
  PerPage<razizov::model::DrawingGroupProperties> drawing_groups;
  PerPage<std::uint64_t> drawing_group_tokens;
  PerPage<nimbel::common::ImageObject> path_visual_images;
  PerPage<razizov::model::VmlPathShapeProperties> vml_path_shapes;
};

// The pages' drawings moved into the maker's lists; baselines and contracts stay behind.
MakerPageLists take_maker_lists(std::span<DocxPageOutputs> pages) {
  MakerPageLists lists;
  for (DocxPageOutputs& page : pages) {
    lists.drawing_path_groups.push_back(std::move(page.drawing_path_groups));
    lists.drawing_path_group_tokens.push_back(std::move(page.drawing_path_group_tokens));
    lists.drawing_groups.push_back(std::move(page.drawing_groups));
    lists.drawing_group_tokens.push_back(std::move(page.drawing_group_tokens));
    lists.path_visual_images.push_back(std::move(page.path_visual_images));
    lists.vml_path_shapes.push_back(std::move(page.vml_path_shapes));
  }
  return lists;
}

// The drawing path groups with every replaced page's baseline in place of its current ones.
PerPage<razizov::model::DrawingPathGroupProperties> baseline_drawing_path_groups(
    const MakerPageLists& lists, std::span<const DocxPageOutputs> pages) {
  PerPage<razizov::model::DrawingPathGroupProperties> groups = lists.drawing_path_groups;
  for (std::size_t n = 0; n < groups.size(); ++n) {
    if (pages[n].baseline_drawing_path_groups) groups[n] = *pages[n].baseline_drawing_path_groups;
  }
  return groups;
}

void apply_settings(DocxMaker& maker, const DocxSaveSettings& settings, bool with_background) {
  maker.set_temp_path(settings.temp_path);
  maker.overflow_punctuation = settings.overflow_punctuation;
  if (with_background) maker.background_colour = settings.background_colour;
}

}  // namespace

std::vector<common::PageNumSeries> DocxDocumentSaving::page_series(
    const std::vector<common::PageNumSeries>& series, int page_index) {
  std::vector<common::PageNumSeries> result;
  for (const common::PageNumSeries& whole : series) {
    common::PageNumSeries copy = whole;
    copy.members.clear();
    for (const common::FooterPageNumCandidate& member : whole.members) {
      if (member.page_index != page_index) continue;
      copy.members.push_back(member);
      copy.members.back().page_index = 0;
    }
    if (!copy.members.empty()) result.push_back(std::move(copy));
  }
  return result;
}

bool DocxDocumentSaving::save_all_pages(std::vector<Page>& pages, DocxOutputInputs& inputs,
                                        const DocxSaveSettings& settings,
                                        const std::string& path) {
  if (path.empty()) return false;
  return save_pages(pages, inputs.pages, inputs, settings, settings.page_number_series, true, path);
}

bool DocxDocumentSaving::save_page_by_page(std::vector<Page>& pages, DocxOutputInputs& inputs,
                                           const DocxSaveSettings& settings,
                                           const std::string& folder, const std::string& stem) {
  bool all_written = true;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    std::string name = stem;
    const std::string path = utils::FileManager::get_unique_filename(folder, name, ".docx");
    // No folder to write into: the page fails instead of taking the folder's name.
    const bool written =
        !path.empty() && save_page(pages[n], static_cast<int>(n), inputs, settings, path);
    all_written = written && all_written;
  }
  pages.clear();
  return all_written;
}

bool DocxDocumentSaving::save_page(Page& page, int page_index, DocxOutputInputs& inputs,
                                   const DocxSaveSettings& settings, const std::string& path) {
  const auto n = static_cast<std::size_t>(page_index);
  const std::span<DocxPageOutputs> record =
      n < inputs.pages.size() ? std::span<DocxPageOutputs>(&inputs.pages[n], 1) : std::span<DocxPageOutputs>();
  std::vector<Page> pages;
  pages.push_back(std::move(page));
  return save_pages(pages, record, inputs, settings, page_series(settings.page_number_series, page_index), false,
                    path);
}

bool DocxDocumentSaving::save_pages(std::vector<Page>& pages, std::span<DocxPageOutputs> records,
                                    const DocxOutputInputs& inputs, const DocxSaveSettings& settings,
                                    const std::vector<common::PageNumSeries>& series, bool with_background,
                                    const std::string& path) {
  const MakerPageLists lists = take_maker_lists(records);
  DocxMaker maker;
  apply_settings(maker, settings, with_background);
  maker.set_drawing_groups_for_pages(&lists.drawing_groups);
  maker.set_drawing_group_tokens_for_pages(&lists.drawing_group_tokens);
  maker.set_path_visual_images_for_pages(&lists.path_visual_images);
  maker.set_drawing_path_groups_for_pages(&lists.drawing_path_groups);
  maker.set_drawing_path_group_tokens_for_pages(&lists.drawing_path_group_tokens);
  maker.set_vml_path_shapes_for_pages(lists.vml_path_shapes);
  maker.set_source_output_suppression_callback(
      [&inputs](std::uint64_t token) { return inputs.is_suppressed(token); });
  maker.set_word_body_emission_contracts(replaced_page_contracts(records));
  maker.set_page_number_series(series);
  maker.set_pages(pages);
  const bool saved = maker.save(path, settings.language);
  if (saved || !maker.contract_failed()) return saved;

  std::vector<Page> returned = maker.take_pages();
  if (returned.empty()) return false;
  DocxMaker retry;
  apply_settings(retry, settings, with_background);
  retry.set_drawing_path_groups_for_pages(baseline_drawing_path_groups(lists, records));
  retry.set_path_visual_images_for_pages(&lists.path_visual_images);
  retry.set_vml_path_shapes_for_pages(lists.vml_path_shapes);
  retry.set_page_number_series(series);
  retry.set_pages(returned);
  return retry.save(path, settings.language);
}

}  // namespace morvent::conversion::docx
