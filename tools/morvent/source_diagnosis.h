#pragma once

#include <string>

// True for the image files the library converts, recognised by extension without case.
bool is_image_path(const std::string& path);

// Why the library found nothing to convert in `path` (result 4): no such file, not a PDF, a
// password is needed, the password is wrong, damaged beyond repair, or, when `pages_selected`,
// none of the selected pages exists. The library keeps one result code for all of these; this
// tells them apart from the file itself. Needs an initialised library for the page count.
std::string open_failure_reason(const std::string& path, const std::string& password,
                                bool pages_selected);
