#pragma once

#include <string>

namespace morvent::utils {

// The folder of the module (shared library or executable) that contains this code.
std::string own_module_folder();

}  // namespace morvent::utils
