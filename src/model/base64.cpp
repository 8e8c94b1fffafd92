#include "model/base64.h"

#include <array>

namespace nimbel::common {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;
constexpr char kPad = '=';

constexpr std::array<int, 256> make_reverse_table() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<int, 256> kReverse = make_reverse_table();

int value_of(char c) { return c == kPad ? 0 : kReverse[static_cast<unsigned char>(c)]; }

}  // namespace

std::string base64_encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const uint32_t group = (uint32_t{bytes[i]} << 16) |
                           (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
    text += left > 2 ? kAlphabet[group & 0x3F] : kPad;
  }
  return text;
}

std::vector<uint8_t> base64_decode(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (c == kPad || kReverse[static_cast<unsigned char>(c)] != kNotInAlphabet) kept += c;
  }
  std::vector<uint8_t> bytes;
  if (kept.empty() || kept.size() % 4 != 0) return bytes;
  bytes.reserve(kept.size() / 4 * 3);
  for (std::size_t i = 0; i < kept.size(); i += 4) {
    const uint32_t group = (uint32_t(value_of(kept[i])) << 18) |
                           (uint32_t(value_of(kept[i + 1])) << 12) |
                           (uint32_t(value_of(kept[i + 2])) << 6) | uint32_t(value_of(kept[i + 3]));
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    if (kept[i + 2] != kPad) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (kept[i + 3] != kPad) bytes.push_back(static_cast<uint8_t>(group));
  }
  return bytes;
}

}  // namespace nimbel::common
