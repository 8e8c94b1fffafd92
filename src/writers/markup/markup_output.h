#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/file_manager.h"
#include "model/page.h"

namespace morvent::conversion {

// Removes the file at `path` when it is empty: an output name a conversion claimed and does not
// write.
void remove_unwritten_output(const std::string& path);

// Writes every page into a file of its own in the output folder, named after the input's stem
// with `extension`, with "(1)", "(2)", ... after the stem where the name is taken. The empty
// file claimed at `claimed` for a single output is removed first. `save` writes one page to a
// path and returns a result code. Returns 0, or the first failing code (8 for a page without a
// name); every page is tried. `cancelled` is asked before each page: true removes the files
// written and returns 1.
int save_pages_apart(std::vector<nimbel::common::Page>& pages, const utils::FileManager& files,
                     const std::string& claimed, const std::string& extension,
                     const std::function<bool()>& cancelled,
                     const std::function<int(nimbel::common::Page&, const std::string&)>& save);

}  // namespace morvent::conversion
