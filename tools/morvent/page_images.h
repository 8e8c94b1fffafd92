#pragma once

#include <filesystem>
#include <vector>

#include "convert_request.h"

// Page images, named by the host: one page gives OUT itself; several pages give one file each
// beside OUT, named after OUT's stem and the page number as the source counts pages (x.png:
// x-1.png, x-2.png, ...); into a folder OUT every page's file is named after IN's stem the
// same way. Files of those names are replaced. The library writes the images into a private
// folder beside them, from where they are moved in place once all are written, so that a
// failed or cancelled conversion leaves none. The numbered names written go to `numbered`.
// Returns the library's result code, 8 when the private folder cannot be made, or 9 when an
// image cannot be moved onto its name.
int convert_page_images(const ConvertRequest& request, CConvertCallback& callback,
                        std::vector<std::filesystem::path>& numbered);

// Says on standard error where numbered page images went; nothing for none.
void report_numbered_images(const std::vector<std::filesystem::path>& images);
