#include "docx/docx_document_saving.h"

#include <utility>

#include "docx/maker/docx_maker.h"
#include "model/file_manager.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::Page;
template <typename T>
using PerPage = DocxOutputInputs::PerPage<T>;

// Page n's entry of a per-page list as a one-element list, copied.
template <typename T>
PerPage<T> copy_entry(const PerPage<T>& lists, std::size_t n) {
  PerPage<T> entry(1);
  if (n < lists.size()) entry[0] = lists[n];
  return entry;
}

// Page n's entry of a per-page list as a one-element list, moved out of the list.
template <typename T>
PerPage<T> move_entry(PerPage<T>& lists, std::size_t n) {
  PerPage<T> entry(1);
  if (n < lists.size()) entry[0] = std::move(lists[n]);
  return entry;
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
  DocxMaker maker;
  apply_settings(maker, settings, true);
  maker.set_drawing_groups_for_pages(&inputs.drawing_groups);
  maker.set_drawing_group_tokens_for_pages(&inputs.drawing_group_tokens);
  maker.set_path_visual_images_for_pages(&inputs.path_visual_images);
  maker.set_drawing_path_groups_for_pages(&inputs.drawing_path_groups);
  maker.set_drawing_path_group_tokens_for_pages(&inputs.drawing_path_group_tokens);
  maker.set_vml_path_shapes_for_pages(inputs.vml_path_shapes);
  maker.set_source_output_suppression_callback(
      [&inputs](std::uint64_t token) { return inputs.is_suppressed(token); });
  maker.set_word_body_emission_contracts(inputs.make_word_body_emission_contracts());
  maker.set_page_number_series(settings.page_number_series);
  maker.set_pages(pages);
  const bool saved = maker.save(path, settings.language);
  if (saved || !maker.contract_failed()) return saved;

  std::vector<Page> returned = maker.take_pages();
  if (returned.empty()) return false;
  DocxMaker retry;
  apply_settings(retry, settings, true);
  retry.set_drawing_path_groups_for_pages(inputs.make_baseline_drawing_path_groups());
  retry.set_path_visual_images_for_pages(&inputs.path_visual_images);
  retry.set_vml_path_shapes_for_pages(inputs.vml_path_shapes);
  retry.set_page_number_series(settings.page_number_series);
  retry.set_pages(returned);
  return retry.save(path, settings.language);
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
  const PerPage<razizov::model::DrawingGroupProperties> drawing_groups =
      move_entry(inputs.drawing_groups, n);
  const PerPage<nimbel::common::ImageObject> path_visual_images =
      move_entry(inputs.path_visual_images, n);
  const PerPage<std::uint64_t> drawing_group_tokens = copy_entry(inputs.drawing_group_tokens, n);
  const std::vector<common::PageNumSeries> series =
      page_series(settings.page_number_series, page_index);

  DocxMaker maker;
  apply_settings(maker, settings, false);
  maker.set_drawing_path_groups_for_pages(copy_entry(inputs.drawing_path_groups, n));
  maker.set_drawing_path_group_tokens_for_pages(copy_entry(inputs.drawing_path_group_tokens, n));
  maker.set_drawing_groups_for_pages(&drawing_groups);
  maker.set_drawing_group_tokens_for_pages(&drawing_group_tokens);
  maker.set_path_visual_images_for_pages(&path_visual_images);
  maker.set_vml_path_shapes_for_pages(copy_entry(inputs.vml_path_shapes, n));
  maker.set_source_output_suppression_callback(
      [&inputs](std::uint64_t token) { return inputs.is_suppressed(token); });
  if (n < inputs.replaced_page_contracts.size() && inputs.replaced_page_contracts[n]) {
    maker.set_word_body_emission_contracts({*inputs.replaced_page_contracts[n]});
  }
  maker.set_page_number_series(series);
  maker.add_page(page);
  const bool saved = maker.save(path, settings.language);
  if (saved || !maker.contract_failed()) return saved;

  std::vector<Page> returned = maker.take_pages();
  if (returned.size() != 1) return false;
  DocxMaker retry;
  apply_settings(retry, settings, false);
  retry.set_drawing_path_groups_for_pages(copy_entry(inputs.make_baseline_drawing_path_groups(), n));
  retry.set_path_visual_images_for_pages(&path_visual_images);
  retry.set_vml_path_shapes_for_pages(copy_entry(inputs.vml_path_shapes, n));
  retry.set_page_number_series(series);
  retry.set_pages(returned);
  return retry.save(path, settings.language);
}

}  // namespace morvent::conversion::docx
