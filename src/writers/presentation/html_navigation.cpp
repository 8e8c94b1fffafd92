// The navigation from the outline, the frameset page and the links between page files.
#include "writers/presentation/html_converter.h"

namespace morvent::conversion::html {

namespace {

using velhtml::HtmlElementType;

constexpr const char* kSplitNavigationStyle = "a{display: block;}";
constexpr const char* kFrameNavigationStyle =
    "a{font-family: Arial, Helvetica, sans-serif;font-size: 14px;font-weight: normal;"
    "color: #0f0f0f;background-color: #a0a0a0;text-decoration: underline;cursor: pointer;"
    "margin: 1pt;display: block;}";
constexpr const char* kLinkStyle =
    "display: inline-block; width: 150px; margin-right: 10px; text-align: center;";
constexpr const char* kNextLinkStyle = "display: inline-block; width: 150px; text-align: center;";
// Left padding of an outline link per level of depth, in points.
constexpr int kOutlineIndent = 20;

std::string part_file(int page_number) { return "part" + std::to_string(page_number) + ".htm"; }

// An anchor with its style, and a target and text when `href` is not empty.
void append_link(velhtml::HtmlElement body, const std::string& href, const char* text,
                 const char* style) {
  // The style is set even when there is no target, so an anchor without href or text still takes
  // up its 150px slot and the links beside it stay in their columns.
  velhtml::HtmlElement link(body.node(), HtmlElementType::kA);
  if (!href.empty()) {
    link.SetCommonAttribute("href", href);
    link.SetText(text);
  }
  link.SetStyle(style);
}

}  // namespace

// With split pages the outline links go into the main document, which is left unsaved here because
// page content may still be added to it. With frames they fill a document of their own, which is
// complete after this call and is written at once.
void Html::process_navigation_page() {
  HtmlDocument& target = split_pages_ ? main_document_ : navigation_document_;
  HtmlElement style(target.GetHead(), HtmlElementType::kStyle);
  style.SetText(split_pages_ ? kSplitNavigationStyle : kFrameNavigationStyle);
  make_navigation(HtmlElement(target.GetBody()), outlines_, 0);
  if (!split_pages_) {
    save(navigation_document_, navigation_path_, "Save HTML navigation file failed. path={}");
  }
}

// Walks the outline depth first and appends every anchor to the same parent. Nesting shows solely
// as left padding: an entry at depth 2 gets 40pt.
void Html::make_navigation(HtmlElement parent,
                           const std::vector<nimbel::common::Outline>& entries, int depth) const {
  for (const nimbel::common::Outline& entry : entries) {
    HtmlElement link(parent.node(), HtmlElementType::kA);
    link.SetText(entry.title);
    if (split_pages_) {
      // Page indexes count from 0 and part files from 1, so index 4 links to part5.htm in the
      // output folder.
      link.SetCommonAttribute("href", output_folder_name_ + "/" + part_file(entry.page_index + 1));
    } else {
      // The index is used unchanged because append_bookmark names its anchors by page number minus
      // one: index 4 meets the bookmark of page 5.
      link.SetCommonAttribute("href", "content.htm#bookmark" + std::to_string(entry.page_index));
      link.SetCommonAttribute("target", "content");
    }
    link.SetStyle("padding-left: " + std::to_string(depth * kOutlineIndent) + "pt;");
    if (!entry.children.empty()) make_navigation(parent, entry.children, depth + 1);
  }
}

void Html::process_main_page() {
  HtmlElement navigation(frameset_document_.GetBody(), HtmlElementType::kFrame);
  // The frame name "content" given below must stay equal to the link target set in
  // make_navigation, or outline links open outside that frame.
  navigation.SetCommonAttribute("name", "navigation");
  navigation.SetCommonAttribute("src", navigation_link_);
  HtmlElement content(frameset_document_.GetBody(), HtmlElementType::kFrame);
  content.SetCommonAttribute("name", "content");
  content.SetCommonAttribute("src", content_link_);
  save(frameset_document_, output_path, "Save HTML main page failed. path={}");
}

// A negative page number means there is no such page, and its link becomes an empty slot.
void Html::set_controll_panel(HtmlElement body, int previous, int first, int next,
                              bool navigation) const {
  HtmlElement(body.node(), HtmlElementType::kP);
  std::string href;
  if (previous >= 0) {
    // Without navigation frames the first page lives in the main output file, one folder up. So
    // with first 1, page 2 links back to that file, while page 3 links to part2.htm.
    href = previous == first && !navigation ? "../" + output_file_name_ : part_file(previous);
  }
  append_link(body, href, "the previous page", kLinkStyle);
  href.clear();
  // With navigation frames even the first page is a part file, so it too gets a link up to the
  // main file. Without them the first page is that file and gets none.
  if ((first >= 0 && !first_page_) || (navigation && first_page_)) href = "../" + output_file_name_;
  append_link(body, href, "the first page", kLinkStyle);
  href.clear();
  if (next >= 0) {
    href = part_file(next);
    // The first page without frames lies beside the output folder and needs the folder's name in
    // the link; part files are siblings and do not.
    if (first_page_ && !navigation) href = output_folder_name_ + "/" + href;
  }
  append_link(body, href, "the next page", kNextLinkStyle);
}

}  // namespace morvent::conversion::html
