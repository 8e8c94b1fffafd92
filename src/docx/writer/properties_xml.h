#pragma once

#include <string>

namespace razizov::serialize::detail {

// "docProps/core.xml" and "docProps/app.xml": fixed texts naming the library.
std::string build_core_props_xml();
std::string build_app_props_xml();

}  // namespace razizov::serialize::detail
