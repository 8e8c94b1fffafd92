/*
 * Pins down the exact XML text that OfdXml writes for each part of an OFD package. Every test
 * fills small structures by hand and compares the whole returned string, so indentation, attribute
 * order and number format are all part of what is checked. The ids and file names show how the
 * parts refer to each other: the page names its font and picture by id, and the resource lists tie
 * those ids to files.
 */
#include "writers/ofd/ofd_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace velofd {
namespace {

TEST(OfdXml, NumbersKeepAtMostThreeDecimals) {
  // Rounding comes before trimming: 209.99999 becomes 210.000 and then "210", and 0.3528 becomes
  // "0.353". A value that rounds to zero loses its minus sign, and 1e300 * 1e300 overflows to
  // infinity, which is written as "0".
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {210.0, "210"},  {209.99999, "210"}, {3.5, "3.5"}, {0.3528, "0.353"},
      {-0.0001, "0"},  {-2.25, "-2.25"},   {1e300 * 1e300, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(OfdXml::number(c.value), c.text) << c.value;
}

TEST(OfdXml, PageHoldsItsPictureThenItsText) {
  OfdPageContent content;
  content.width = 210;
  content.height = 297;
  content.layer_id = 2;
  // The picture has id 4, shows resource 3 and fills the box 0 0 210 297. Its CTM scales a unit
  // square to that box, hence 210 and 297 on the diagonal.
  content.pictures.push_back({4, 3, 0, 0, 210, 297});
  // A control character and a non-character cannot stand in XML 1.0 and are left out.
  content.texts.push_back({5, 6, std::string("a<b \x01") + "\xEF\xBF\xBF", 10, 20, 30, 4, 3.2f, 4, false});
  // DeltaX is worked out after the two forbidden characters are dropped: "a<b " keeps four
  // characters, so each advances 30 / 4 = 7.5, and "g 3 7.5" repeats that for the three gaps.
  // Counting the dropped ones would give 5. The 3.2f baseline prints as 3.2 because of the
  // rounding to three decimals.
  EXPECT_EQ(OfdXml::page(content),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ofd:Page xmlns:ofd=\"http://www.ofdspec.org/2016\">\n"
            "  <ofd:Area>\n"
            "    <ofd:PhysicalBox>0 0 210 297</ofd:PhysicalBox>\n"
            "  </ofd:Area>\n"
            "  <ofd:Content>\n"
            "    <ofd:Layer ID=\"2\">\n"
            "      <ofd:ImageObject ID=\"4\" Boundary=\"0 0 210 297\" CTM=\"210 0 0 297 0 0\" ResourceID=\"3\" />\n"
            "      <ofd:TextObject ID=\"5\" Boundary=\"10 20 30 4\" Font=\"6\" Size=\"4\" Fill=\"false\">\n"
            "        <ofd:FillColor Value=\"0 0 0\" />\n"
            "        <ofd:TextCode X=\"0\" Y=\"3.2\" DeltaX=\"g 3 7.5\">a&lt;b </ofd:TextCode>\n"
            "      </ofd:TextObject>\n"
            "    </ofd:Layer>\n"
            "  </ofd:Content>\n"
            "</ofd:Page>\n");
}

TEST(OfdXml, EntryDocumentAndResources) {
  // The largest id is supplied by the caller and written as given; it is not derived from the page
  // ids, which are 1 and 5 here.
  OfdDocument document;
  document.max_unit_id = 9;
  document.pages = {{1, "Pages/Page_0/Content.xml"}, {5, "Pages/Page_1/Content.xml"}};
  // The two arguments become DocID and Title. The path in DocRoot is fixed, so the document part
  // must be stored under exactly that name.
  EXPECT_EQ(OfdXml::entry("00ff", "report"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ofd:OFD xmlns:ofd=\"http://www.ofdspec.org/2016\" Version=\"1.0\" DocType=\"OFD\">\n"
            "  <ofd:DocBody>\n"
            "    <ofd:DocInfo>\n"
            "      <ofd:DocID>00ff</ofd:DocID>\n"
            "      <ofd:Title>report</ofd:Title>\n"
            "      <ofd:Creator>Morvent</ofd:Creator>\n"
            "      <ofd:CreatorVersion>1.2.0</ofd:CreatorVersion>\n"
            "    </ofd:DocInfo>\n"
            "    <ofd:DocRoot>Doc_0/Document.xml</ofd:DocRoot>\n"
            "  </ofd:DocBody>\n"
            "</ofd:OFD>\n");
  // The size passed in becomes the page area for the whole document, while each page part also
  // states its own. Page locations are relative to the folder of Document.xml.
  EXPECT_EQ(OfdXml::document(document, 210, 297),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ofd:Document xmlns:ofd=\"http://www.ofdspec.org/2016\">\n"
            "  <ofd:CommonData>\n"
            "    <ofd:MaxUnitID>9</ofd:MaxUnitID>\n"
            "    <ofd:PageArea>\n"
            "      <ofd:PhysicalBox>0 0 210 297</ofd:PhysicalBox>\n"
            "    </ofd:PageArea>\n"
            "    <ofd:PublicRes>PublicRes.xml</ofd:PublicRes>\n"
            "    <ofd:DocumentRes>DocumentRes.xml</ofd:DocumentRes>\n"
            "  </ofd:CommonData>\n"
            "  <ofd:Pages>\n"
            "    <ofd:Page ID=\"1\" BaseLoc=\"Pages/Page_0/Content.xml\" />\n"
            "    <ofd:Page ID=\"5\" BaseLoc=\"Pages/Page_1/Content.xml\" />\n"
            "  </ofd:Pages>\n"
            "</ofd:Document>\n");
  // The one font name fills both FontName and FamilyName, and the file is looked up under BaseLoc,
  // here Res/font_6.ttf.
  EXPECT_EQ(OfdXml::public_resources({{6, "Noto Sans", "font_6.ttf"}}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ofd:Res xmlns:ofd=\"http://www.ofdspec.org/2016\" BaseLoc=\"Res\">\n"
            "  <ofd:Fonts>\n"
            "    <ofd:Font ID=\"6\" FontName=\"Noto Sans\" FamilyName=\"Noto Sans\">\n"
            "      <ofd:FontFile>font_6.ttf</ofd:FontFile>\n"
            "    </ofd:Font>\n"
            "  </ofd:Fonts>\n"
            "</ofd:Res>\n");
  // Id 3 is the ResourceID that the picture in the page test refers to.
  EXPECT_EQ(OfdXml::document_resources({{3, "image_3.jpg"}}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ofd:Res xmlns:ofd=\"http://www.ofdspec.org/2016\" BaseLoc=\"Res\">\n"
            "  <ofd:MultiMedias>\n"
            "    <ofd:MultiMedia ID=\"3\" Type=\"Image\">\n"
            "      <ofd:MediaFile>image_3.jpg</ofd:MediaFile>\n"
            "    </ofd:MultiMedia>\n"
            "  </ofd:MultiMedias>\n"
            "</ofd:Res>\n");
}

}  // namespace
}  // namespace velofd
