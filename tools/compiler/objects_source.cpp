// Compiles objects.txt, the inventory source: the items with their rooms and the object count.
#include "compiler/list_sources.h"
#include "compiler/source_text.h"

// Reads the source line by line into items with a room each, an optional object count and the
// share_names mark. The last colon of a line splits name from room, and an ordinary line without a
// colon must be the count. A bad line is reported and passed over so that later lines are still
// checked, but one such error means no list is returned.
std::optional<ObjectList> objects_compile(const std::string& file, const std::string& text,
                                          BuildErrors& errors) {
  const SourceText src = source_text(file, text, errors, false);
  const size_t before = errors.size();
  ObjectList out;
  bool count_given = false;
  size_t names_size = 0;
  for (const SourceLine& l : src.lines) {
    // Tested ahead of the '#' skip, so the mark counts even if it is written as a comment.
    if (!l.tokens.empty() && l.tokens.size() == 1 && l.tokens[0].text == kShareNamesLine) out.share_names = true;
    if (l.tokens.empty() || l.tokens[0].text[0] == '#') continue;
    const std::string& s = l.text;
    const size_t colon = s.rfind(':');  // names may hold colons; the room never does
    if (colon == std::string::npos) {
      if (l.tokens[0].text != "objects" || l.tokens.size() != 2) {
        src.error(l, l.tokens[0], "expected \"name: room\" or \"objects N\"");
      } else if (count_given) {
        src.error(l, l.tokens[0], "the object count is already given");
      } else if (auto n = token_number(src, l, l.tokens[1], 1, 255, "the number of animated objects")) {
        out.object_count = uint8_t(*n);
        count_given = true;
      }
      continue;
    }
    size_t b = s.find_first_not_of(" \t"), e = colon;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    const std::string name = text_unquote(s.substr(b, e - b));
    size_t r = s.find_first_not_of(" \t", colon + 1);
    size_t re = s.find_last_not_of(" \t");
    // Columns count from 1: for key: with no room the colon is at index 3 and the error points at
    // column 5, just past it.
    const int room_column = r == std::string::npos ? int(colon) + 2 : int(r) + 1;
    const std::string room = r == std::string::npos || re < r ? "" : s.substr(r, re - r + 1);
    std::optional<int> n = room == "carried" ? std::optional<int>(255) : number_parse(room, 0, 255);
    if (!n) {
      src.error(l.number, room_column, std::string("expected the item's room (0 to 255, or carried) after ':'") +
                                           (room.find('#') != std::string::npos ? " (a comment takes a line of its own, starting with #)" : ""));
      continue;
    }
    names_size += name.size() + 1;
    // An item takes 3 bytes plus its name and one byte more, on top of 3 fixed bytes: key and lamp
    // need 6 + 9 + 3 = 18. Names count in full even with share_names set.
    if (3 * (out.items.size() + 1) + names_size + 3 > 0xFFFF) {
      src.error(l.number, int(b) + 1, "the object file would pass 65535 bytes");
      break;
    }
    out.items.push_back({name, uint8_t(*n)});
  }
  if (errors.size() != before) return std::nullopt;
  return out;
}
