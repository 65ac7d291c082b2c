// Writer library: the vocabulary file words.tok.
#include "writer/game_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include "resource/byte_order.h"

namespace {

// Lower-cases a word and checks that the look-up can ever match it.
std::string word_clean(const std::string& word) {
  std::string w = word;
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  auto bad = [&](const std::string& why) { return WriterError("words.tok: \"" + word + "\" " + why); };
  if (w.empty() || w[0] < 'a' || w[0] > 'z') throw bad("must start with a letter");
  if (w.size() > 255) throw bad("is longer than 255 characters");
  if (w.back() == ' ') throw bad("ends with a space");
  if (w.find("  ") != std::string::npos) throw bad("holds two spaces in a row");
  for (unsigned char c : w)
    if (c < 0x20 || c > 0x7E) throw bad("holds a character that is not printable ASCII");
  return w;
}

}  // namespace

std::vector<uint8_t> words_file(const WordList& words, const WordsLayout& layout) {
  if (layout.start != 51 && layout.start != 52)
    throw WriterError("words.tok: the first entry starts at byte 51 or 52, not " + std::to_string(layout.start));
  std::map<std::string, uint16_t> sorted;  // byte order, which is the order the look-up expects
  for (const auto& [word, num] : words)
    if (!sorted.emplace(word_clean(word), num).second)
      throw WriterError("words.tok: \"" + word + "\" listed twice");

  std::vector<uint8_t> out(size_t(layout.start), 0);
  std::array<uint16_t, 26> offsets{};
  std::string prev;
  char letter = 0;
  for (const auto& [w, num] : sorted) {
    if (w[0] != letter) {  // first entry of a letter: its offset, nothing shared
      letter = w[0];
      prev.clear();
      if (out.size() > 0xFFFF) throw WriterError("words.tok: vocabulary is over 65535 bytes");
      offsets[size_t(letter - 'a')] = uint16_t(out.size());
    }
    size_t shared = 0;
    while (shared < prev.size() && shared < w.size() && prev[shared] == w[shared]) ++shared;
    out.push_back(uint8_t(shared));
    for (size_t k = shared; k < w.size(); ++k)  // sorted distinct words leave at least one
      out.push_back(uint8_t((uint8_t(w[k]) ^ 0x7F) | (k + 1 == w.size() ? 0x80 : 0)));
    out.resize(out.size() + 2);
    u16_be_write(&out[out.size() - 2], num);
    prev = w;
  }
  out.insert(out.end(), layout.tail.begin(), layout.tail.end());
  if (out.size() < 52) out.resize(52, 0);  // an empty vocabulary still has its whole table
  // The table goes in last: with entries from byte 51, the offset of z ends on the first
  // entry's shared count, so that offset must end in 00.
  const uint8_t first_shared = out[51];
  for (size_t l = 0; l < 26; ++l) u16_be_write(&out[2 * l], offsets[l]);
  if (layout.start == 51 && !sorted.empty() && out[51] != first_shared)
    throw WriterError("words.tok: with entries from byte 51 the offset of z must end in 00");
  if (out.size() > 0xFFFF) throw WriterError("words.tok: vocabulary is over 65535 bytes");
  return out;
}
