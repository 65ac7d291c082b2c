// Writer library: the scrambled inventory object file.
#include "writer/game_writer.h"

#include <map>

#include "resource/byte_order.h"

std::vector<uint8_t> object_file(const std::vector<ItemSpec>& items, uint8_t object_count,
                                 const std::string& key, bool share_names) {
  if (object_count == 0) throw WriterError("object: a game needs at least one animated object");
  size_t names_offset = items.size() * 3;
  // Where each name is stored, counted from the first name; a shared name reuses the
  // place of its first copy.
  std::map<std::string, size_t> stored;
  std::vector<size_t> name_at;
  std::vector<const std::string*> names;
  size_t names_size = 0;
  for (const ItemSpec& it : items) {
    if (it.name.find('\0') != std::string::npos)
      throw WriterError("object: item name \"" + it.name + "\" holds a NUL byte");
    if (auto found = stored.find(it.name); share_names && found != stored.end()) {
      name_at.push_back(found->second);
      continue;
    }
    stored.emplace(it.name, names_size);
    name_at.push_back(names_size);
    names.push_back(&it.name);
    names_size += it.name.size() + 1;
  }
  // Both the names offset and every name offset (counted from byte 3) are 16 bits, and the
  // loader sees the file's size as 16 bits too.
  if (names_offset > 0xFFFF || names_offset + names_size > 0xFFFF || 3 + names_offset + names_size > 0xFFFF)
    throw WriterError("object: " + std::to_string(items.size()) + " items do not fit in 65535 bytes");

  std::vector<uint8_t> out(3 + names_offset);
  u16_le_write(&out[0], uint16_t(names_offset));
  out[2] = uint8_t(object_count - 1);
  for (size_t i = 0; i < items.size(); ++i) {  // name offsets are counted from file offset 3
    u16_le_write(&out[3 + 3 * i], uint16_t(names_offset + name_at[i]));
    out[3 + 3 * i + 2] = items[i].room;
  }
  for (const std::string* name : names) {
    out.insert(out.end(), name->begin(), name->end());
    out.push_back(0);
  }
  key_scramble(out.data(), out.data() + out.size(), key);
  return out;
}
