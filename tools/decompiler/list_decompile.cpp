// words.tok and the object file back to their text sources (words.txt, objects.txt).
#include "decompiler/list_decompile.h"

#include <algorithm>
#include <map>
#include <set>

#include "compiler/source_text.h"
#include "resource/byte_order.h"
#include "writer/game_writer.h"

namespace {
std::nullopt_t fail(std::string* problem, const std::string& why) {
  if (problem) *problem = why;
  return std::nullopt;
}
}  // namespace

std::optional<WordList> words_read(const std::vector<uint8_t>& f, std::string* problem, WordsLayout* layout) {
  const size_t size = f.size();
  if (size < 52) return fail(problem, "words.tok is " + std::to_string(size) + " bytes, shorter than its 52-byte letter table");
  std::vector<size_t> starts;
  for (int l = 0; l < 26; ++l) {
    const size_t at = u16_be_read(&f[size_t(2 * l)]);
    // Zero means that no word starts with this letter.
    if (at == 0) continue;
    const std::string letter(1, char('a' + l));
    // 51 is let through: the first entry may start on the table's last byte, which is also the low
    // byte of z's offset.
    if (at < 51) return fail(problem, "the offset of letter " + letter + " (" + std::to_string(at) + ") points into the letter table");
    if (at >= size)
      return fail(problem, "the offset of letter " + letter + " (" + std::to_string(at) + ") is past the end of words.tok (" +
                               std::to_string(size) + " bytes)");
    starts.push_back(at);
  }
  // Letters may share an offset or lie out of order; sorted and without repeats, each run is read
  // once and in file order.
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  WordList out;
  size_t last_end = 52;
  for (size_t s = 0; s < starts.size(); ++s) {
    // A letter's entries end as the look-up's scan ends: at an entry that shares nothing
    // (the next letter's first, or a trailing 00) or at the end of the file.
    const size_t end = s + 1 < starts.size() ? starts[s + 1] : size;
    // Every run starts with no predecessor, so its first entry must share 0 characters or it fails
    // below.
    std::string prev;
    size_t p = starts[s];
    // `first` lets through the 0 that opens a run; a later 0 ends it.
    for (bool first = true; p < end && (first || f[p] != 0); first = false) {
      const size_t shared = f[p++];
      if (shared > prev.size()) return fail(problem, "an entry of words.tok shares more than its predecessor holds");
      std::string w = prev.substr(0, shared);
      // The top bit marks the last character and the other seven are inverted: 0x9E gives 0x1E ^
      // 0x7F = 0x61, a final 'a'. The loop leaves p on the word's number.
      for (bool last = false; !last; ++p) {
        if (p >= size) return fail(problem, "an entry of words.tok runs past the end of the file");
        last = f[p] & 0x80;
        w += char((f[p] & 0x7F) ^ 0x7F);
      }
      if (p + 2 > size) return fail(problem, "an entry of words.tok lacks its number");
      out.emplace_back(w, u16_be_read(&f[p]));
      p += 2;
      prev = w;
    }
    // The furthest end of any run; whatever lies behind it becomes the tail.
    last_end = std::max(last_end, p);
  }
  if (layout) {
    layout->start = starts.empty() ? 52 : int(std::min<size_t>(starts.front(), 52));
    layout->tail.assign(f.begin() + long(std::min(last_end, size)), f.end());
  }
  return out;
}

std::optional<std::string> words_decompile(const std::vector<uint8_t>& f, std::string* problem) {
  WordsLayout layout;
  const std::optional<WordList> list = words_read(f, problem, &layout);
  if (!list) return std::nullopt;
  std::string out = words_layout_text(layout);
  // The map puts the numbers in order and the sort below orders the words of each, so the file's
  // own order does not reach the text.
  std::map<uint16_t, std::vector<std::string>> by_number;
  for (const auto& [word, num] : *list) by_number[num].push_back(word);
  for (auto& [num, words] : by_number) {
    std::sort(words.begin(), words.end());
    out += std::to_string(num) + ":";
    for (size_t i = 0; i < words.size(); ++i) out += (i ? ", " : " ") + words[i];
    out += "\n";
  }
  return out;
}

std::optional<ObjectList> objects_read(const std::vector<uint8_t>& file, const std::string& key, std::string* problem) {
  // A copy, because key_scramble works in place; it has to run before any field is read.
  std::vector<uint8_t> f = file;
  key_scramble(f.data(), f.data() + f.size(), key);
  if (f.size() < 3) return fail(problem, "the object file is shorter than 3 bytes");
  const size_t names_offset = u16_le_read(&f[0]);
  // Offsets in this file count from byte 3, behind the header.
  if (3 + names_offset > f.size()) return fail(problem, "the object file's item table runs past its end");
  ObjectList out;
  out.object_count = uint8_t(f[2] + 1);
  std::set<uint16_t> name_offsets;
  // Three bytes an item: a table of 6 bytes gives items 0 and 1, and an incomplete record at its
  // end is not read.
  for (size_t i = 0; 3 * i + 3 <= names_offset; ++i) {
    const uint8_t* rec = &f[3 + 3 * i];
    // An offset met before means that two items use the same name bytes.
    if (!name_offsets.insert(u16_le_read(rec)).second) out.share_names = true;
    std::string name;
    // A name offset past the end gives an empty name, not a failure.
    for (size_t p = 3 + size_t(u16_le_read(rec)); p < f.size() && f[p]; ++p) name += char(f[p]);
    out.items.push_back({name, rec[2]});
  }
  return out;
}

std::optional<std::string> objects_decompile(const std::vector<uint8_t>& file, const std::string& key,
                                             std::string* problem) {
  const std::optional<ObjectList> list = objects_read(file, key, problem);
  if (!list) return std::nullopt;
  std::string out = list->share_names ? std::string(kShareNamesLine) + "\n" : "";
  out += "objects " + std::to_string(int(list->object_count == 0 ? 256 : list->object_count)) + "\n";
  // Room 255 is written as the word "carried", other rooms as their number.
  for (const ItemSpec& item : list->items)
    out += text_quote(item.name) + ": " + (item.room == 255 ? std::string("carried") : std::to_string(item.room)) + "\n";
  return out;
}
