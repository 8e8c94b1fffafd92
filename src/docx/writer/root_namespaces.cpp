#include "docx/writer/root_namespaces.h"

#include <initializer_list>
#include <utility>

#include "ooxml/namespaces.h"

namespace razizov::serialize::detail {

namespace {

using Declaration = std::pair<const char*, const char*>;

void append_all(pugi::xml_node root, std::initializer_list<Declaration> declarations) {
  for (const auto& [name, value] : declarations) root.append_attribute(name).set_value(value);
}

}  // namespace

// Prefix of the Office chart-extension namespaces.
#define RAZIZOV_CHARTEX "http://schemas.microsoft.com/office/drawing/"

void append_legacy_document_root_namespaces(pugi::xml_node root) {
  append_all(root, {
                       {"xmlns:wpc", ns::kWpc},
                       {"xmlns:cx", RAZIZOV_CHARTEX "2014/chartex"},
                       {"xmlns:cx1", RAZIZOV_CHARTEX "2015/9/8/chartex"},
                       {"xmlns:cx2", RAZIZOV_CHARTEX "2015/10/21/chartex"},
                       {"xmlns:cx3", RAZIZOV_CHARTEX "2016/5/9/chartex"},
                       {"xmlns:cx4", RAZIZOV_CHARTEX "2016/5/10/chartex"},
                       {"xmlns:cx5", RAZIZOV_CHARTEX "2016/5/11/chartex"},
                       {"xmlns:cx6", RAZIZOV_CHARTEX "2016/5/12/chartex"},
                       {"xmlns:cx7", RAZIZOV_CHARTEX "2016/5/13/chartex"},
                       {"xmlns:cx8", RAZIZOV_CHARTEX "2016/5/14/chartex"},
                       {"xmlns:mc", ns::kMc},
                       {"xmlns:aink", ns::kAink},
                       {"xmlns:am3d", ns::kAm3d},
                       {"xmlns:o", ns::kO},
                       {"xmlns:oel", ns::kOel},
                       {"xmlns:r", ns::kR},
                       {"xmlns:m", ns::kM},
                       {"xmlns:v", ns::kV},
                       {"xmlns:wp14", ns::kWp14},
                       {"xmlns:wp", ns::kWp},
                       {"xmlns:w10", ns::kW10},
                       {"xmlns:w", ns::kW},
                       {"xmlns:w14", ns::kW14},
                       {"xmlns:w15", ns::kW15},
                       {"xmlns:w16cex", ns::kW16cex},
                       {"xmlns:w16cid", ns::kW16cid},
                       {"xmlns:w16", ns::kW16},
                       {"xmlns:w16sdtdh", ns::kW16sdtdh},
                       {"xmlns:w16se", ns::kW16se},
                       {"xmlns:wpg", ns::kWpg},
                       {"xmlns:wpi", ns::kWpi},
                       {"xmlns:wne", ns::kWne},
                       {"xmlns:wps", ns::kWps},
                       {"mc:Ignorable", "w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14"},
                   });
}

#undef RAZIZOV_CHARTEX

void append_legacy_header_root_namespaces(pugi::xml_node root) {
  append_all(root, {
                       {"xmlns:wpc", ns::kWpc},
                       {"xmlns:mc", ns::kMc},
                       {"xmlns:o", ns::kO},
                       {"xmlns:r", ns::kR},
                       {"xmlns:m", ns::kM},
                       {"xmlns:v", ns::kV},
                       {"xmlns:wp14", ns::kWp14},
                       {"xmlns:wp", ns::kWp},
                       {"xmlns:w10", ns::kW10},
                       {"xmlns:w", ns::kW},
                       {"xmlns:w14", ns::kW14},
                       {"xmlns:w15", ns::kW15},
                       {"xmlns:wpg", ns::kWpg},
                       {"xmlns:wpi", ns::kWpi},
                       {"xmlns:wne", ns::kWne},
                       {"xmlns:wps", ns::kWps},
                       {"xmlns:wpsCustomData", ns::kHeaderCustomData},
                       {"mc:Ignorable", "w14 w15 wp14"},
                   });
}

void append_legacy_footer_root_namespaces(pugi::xml_node root) {
  append_all(root, {
                       {"xmlns:mc", ns::kMc},
                       {"xmlns:ve", ns::kMc},
                       {"xmlns:o", ns::kO},
                       {"xmlns:r", ns::kR},
                       {"xmlns:m", ns::kM},
                       {"xmlns:v", ns::kV},
                       {"xmlns:wp", ns::kWp},
                       {"xmlns:w10", ns::kW10},
                       {"xmlns:w", ns::kW},
                       {"xmlns:wne", ns::kWne},
                       {"xmlns:a", ns::kA},
                       {"xmlns:pic", ns::kPic},
                       {"xmlns:wpg", ns::kWpg},
                       {"xmlns:wps", ns::kWps},
                       {"xmlns:w14", ns::kW14},
                       {"mc:Ignorable", "w14"},
                   });
}

}  // namespace razizov::serialize::detail
