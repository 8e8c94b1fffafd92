/*
 * Lays out 150 random pages in both formats and checks that no text is lost or doubled. Letters
 * are counted before the layout in the objects expected to survive, and afterwards in every list
 * of the page that can hold objects. The generator has a fixed seed, so a failing round can be
 * repeated, and both formats of a round get the same page.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::ImageWrapType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Only a to z count, which are the letters the random texts are made of, so any other character
// does not disturb the comparison. Images have no text and add nothing.
std::size_t letters_in(const std::vector<PageObject>& objects) {
  std::size_t count = 0;
  for (const PageObject& object : objects) {
    const auto* text = object.get_text();
    if (text == nullptr) continue;
    for (const auto& line : text->lines) {
      for (const auto& span : line.spans) {
        for (const auto& c : span.chars) count += c.code_point >= U'a' && c.code_point <= U'z' ? 1 : 0;
      }
    }
  }
  return count;
}

// Objects move between these lists during the layout, so the sum has to take in all of them. A
// dropped letter lowers the total and a letter placed twice raises it.
std::size_t letters_on(const Page& page) {
  std::size_t count = letters_in(page.objects) + letters_in(page.header_objects) + letters_in(page.footer_objects);
  for (const auto& frame : page.fat_objects) count += letters_in(frame.members);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) count += letters_in(column.objects);
  }
  return count;
}

// A page of random text blocks, page numbers, headers and images of any size, some of them with
// broken rectangles.
Page random_page(std::mt19937& random) {
  // Sides up to 2500 include pages wide enough to be scaled for DOCX as well as very small ones.
  // Positions lie on the page, but blocks may run over its right and bottom edges.
  std::uniform_real_distribution<float> side(50, 2500);
  Page page = testing::blank_page(side(random), side(random));
  std::uniform_real_distribution<float> x(0, page.page_width);
  std::uniform_real_distribution<float> y(0, page.page_height);
  std::uniform_real_distribution<float> size(2, 30);
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<int> count(0, 14);
  std::uniform_int_distribution<int> letter(0, 25);
  const int objects = count(random);
  for (int i = 0; i < objects; ++i) {
    // 0 gives an image, 1 a page number, 2 a header and 3 a paragraph with a broken rectangle; 4
    // and 5 give plain paragraphs.
    const int k = kind(random);
    const float left = x(random);
    const float top = y(random);
    if (k == 0) {
      page.objects.push_back(testing::image_at({left, top, left + size(random) * 5, top + size(random) * 5},
                                               static_cast<ImageWrapType>(letter(random) % 4)));
      continue;
    }
    std::vector<nimbel::common::TextLine> lines;
    const float font = size(random);
    // The limit is drawn again before each line, so a block has one to six lines and shorter
    // blocks are more likely. The first line is always added, since the limit is at least 1.
    for (int line = 0; line < 1 + letter(random) % 6; ++line) {
      const std::u32string text(1 + letter(random) % 12, static_cast<char32_t>(U'a' + letter(random)));
      lines.push_back(testing::text_line(text, left + (letter(random) % 3) * font, top + line * font * 1.3f, font,
                                         font / 2));
    }
    const ObjectType type = k == 1 ? ObjectType::kPageNumber : k == 2 ? ObjectType::kHeader : ObjectType::kParagraph;
    page.objects.push_back(testing::text_object(lines, type));
    if (k == 3) page.objects.back().rect = Rect{left, top, left - 1, top};  // broken rectangle
  }
  return page;
}

// Random pages never crash the layout, and every letter of an object with a valid rectangle
// stays somewhere on the page: in the body, a column, a frame or a margin.
TEST(PageLayoutRandomPagesTest, LaysOutRandomPagesWithoutLosingText) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 150; ++round) {
    for (ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
      // The page is drawn from a copy, and the generator takes over the copy's state only after
      // HTML. This relies on HTML being the last format in the loop; otherwise the next format
      // would get another page.
      std::mt19937 copy = random;
      Page page = random_page(copy);
      // The objects are copied before the layout because it empties and changes the page's own
      // list. Texts with invalid rectangles are left out, as the layout is expected to remove
      // them.
      std::vector<PageObject> kept = page.objects;
      std::erase_if(kept, [](const PageObject& o) { return o.get_image() == nullptr && !o.rect.valid(); });
      const std::size_t letters = letters_in(kept);
      // Every third round keeps margin objects in the body, so both settings are covered.
      PageLayout::process_page_layout(type, page, round % 3 == 0, nullptr, nullptr);
      EXPECT_FALSE(page.sections.empty()) << "round " << round;
      EXPECT_EQ(letters_on(page), letters) << "round " << round;
      if (type == ConvertType::kHtml) random = copy;
    }
  }
}

}  // namespace
}  // namespace morvent::core
