#pragma once

#include <string>

#include "docx/package/package.h"

namespace razizov::opc {

// Writes the package as a zip file at `path`: "[Content_Types].xml", "_rels/.rels", then
// each part followed by its relationship part. The archive is built under a fresh name in
// the same folder and renamed over `path` only when every entry was written, so a failed
// save leaves no partial file at `path`. `level` is clamped to 0..9.
bool writeToDocx(const Package& package, const std::string& path, int level);

}  // namespace razizov::opc
