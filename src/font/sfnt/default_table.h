#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace nimbel::font {

class NameTable;
class OS_2Table;
class PostTable;

// Base of the font table objects: the table's tag and raw bytes, parsing from a stream that
// holds exactly the table, and typed access to the three tables that exist.
class DefaultTable {
 public:
  explicit DefaultTable(std::string tag) : tag_(std::move(tag)) {}
  virtual ~DefaultTable() = default;

  virtual void Parse(std::stringstream& stream) = 0;
  // Appends the table's bytes for writing; nothing in the base.
  virtual void Generate(std::vector<uint8_t>& out) { (void)out; }
  // Drops what a subset font does not need; nothing in the base.
  virtual void prune_post_subset() {}

  virtual NameTable* AsNameTable() { return nullptr; }
  virtual OS_2Table* AsOS_2Table() { return nullptr; }
  virtual PostTable* AsPostTable() { return nullptr; }

  const std::string& tag() const { return tag_; }
  const std::vector<uint8_t>& raw_bytes() const { return raw_; }

 protected:
  // Copies the rest of the stream into the raw bytes.
  void read_raw(std::stringstream& stream) {
    const std::string text = stream.str();
    raw_.assign(text.begin(), text.end());
  }

  std::string tag_;
  std::vector<uint8_t> raw_;
};

}  // namespace nimbel::font
