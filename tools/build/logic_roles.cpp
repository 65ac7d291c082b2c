// Argument roles by row name; the row's variable mask decides first, this table for the rest.
#include "build/logic_roles.h"

#include <string_view>

#include "logic/command.h"

namespace {
// Answers what kind of operand stands at a given place of a command or test. The two public
// functions check the code against the table size, fetch that row's name and variable mask, and
// leave the decision to role(): the mask first, then the letters listed here under the name, then
// 'n'. Nothing is stored between calls.
struct RoleRow {
  std::string_view name;
  std::string_view roles;  // one letter per argument; a variable by the mask wins
};

// Names must match the command table's exactly: a misspelled row is never found, and its arguments
// quietly become 'n'. Trailing plain numbers can be left out, but leading ones need their 'n' to
// keep the places right, as in "nnm".
constexpr RoleRow kCommandRoles[] = {
    {"cmd.set", "f"}, {"cmd.reset", "f"}, {"cmd.toggle", "f"},
    {"cmd.animate.object", "o"}, {"cmd.draw", "o"}, {"cmd.erase", "o"},
    {"cmd.position", "o"}, {"cmd.position.v", "o"}, {"cmd.get.position", "o"},
    {"cmd.reposition", "o"}, {"cmd.set.view", "o"}, {"cmd.set.view.v", "o"},
    {"cmd.set.loop", "o"}, {"cmd.set.loop.v", "o"}, {"cmd.fix.loop", "o"},
    {"cmd.release.loop", "o"}, {"cmd.set.cel", "o"}, {"cmd.set.cel.v", "o"},
    {"cmd.last.cel", "o"}, {"cmd.current.cel", "o"}, {"cmd.current.loop", "o"},
    {"cmd.current.view", "o"}, {"cmd.num.of.loops", "o"}, {"cmd.set.priority", "o"},
    {"cmd.set.priority.v", "o"}, {"cmd.release.priority", "o"}, {"cmd.get.priority", "o"},
    {"cmd.stop.update", "o"}, {"cmd.start.update", "o"}, {"cmd.force.update", "o"},
    {"cmd.ignore.horizon", "o"}, {"cmd.observe.horizon", "o"}, {"cmd.obj.on.water", "o"},
    {"cmd.obj.on.land", "o"}, {"cmd.obj.on.anything", "o"}, {"cmd.ignore.objects", "o"},
    {"cmd.observe.objects", "o"}, {"cmd.distance", "oo"}, {"cmd.stop.cycling", "o"},
    {"cmd.start.cycling", "o"}, {"cmd.normal.cycle", "o"}, {"cmd.end.of.loop", "of"},
    {"cmd.reverse.cycle", "o"}, {"cmd.reverse.loop", "of"}, {"cmd.cycle.time", "o"},
    {"cmd.stop.motion", "o"}, {"cmd.start.motion", "o"}, {"cmd.step.size", "o"},
    {"cmd.step.time", "o"}, {"cmd.move.obj", "onnnf"}, {"cmd.move.obj.v", "onnnf"},
    {"cmd.follow.ego", "onf"}, {"cmd.wander", "o"}, {"cmd.normal.motion", "o"},
    {"cmd.set.dir", "o"}, {"cmd.get.dir", "o"}, {"cmd.ignore.blocks", "o"},
    {"cmd.observe.blocks", "o"}, {"cmd.get", "i"}, {"cmd.drop", "i"}, {"cmd.put", "i"},
    {"cmd.sound", "nf"}, {"cmd.print", "m"}, {"cmd.display", "nnm"},
    {"cmd.set.cursor.char", "m"}, {"cmd.set.string", "sm"}, {"cmd.get.string", "sm"},
    {"cmd.word.to.string", "s"}, {"cmd.parse", "s"}, {"cmd.get.num", "m"},
    {"cmd.set.key", "nnc"}, {"cmd.reposition.to", "o"}, {"cmd.reposition.to.v", "o"},
    {"cmd.print.at", "m"}, {"cmd.set.menu", "m"}, {"cmd.set.menu.item", "mc"},
    {"cmd.enable.item", "c"}, {"cmd.disable.item", "c"}, {"cmd.set.game.id", "m"}, {"cmd.log", "m"},
};

// Test names carry no "cmd." prefix.
constexpr RoleRow kTestRoles[] = {
    {"isset", "f"}, {"has", "i"}, {"obj.in.room", "i"}, {"posn", "o"}, {"controller", "c"},
    {"compare.strings", "ss"}, {"obj.in.box", "o"}, {"center.posn", "o"}, {"right.posn", "o"},
};

template <size_t N>
char role(const RoleRow (&rows)[N], std::string_view name, uint8_t mask, int k) {
  // Argument 0 is the mask's top bit. With mask 0x60, k = 0 gives 0x60 and no match, while k = 1
  // gives 0xC0 and k = 2 gives 0x180, both with 0x80 set, so those two are variables.
  if ((mask << k) & 0x80) return 'v';
  // For cmd.end.of.loop, "of" gives 'o' at 0, 'f' at 1 and 'n' from 2 on.
  for (const RoleRow& r : rows)
    if (r.name == name) return size_t(k) < r.roles.size() ? r.roles[size_t(k)] : 'n';
  return 'n';
}
}  // namespace

char command_arg_role(uint8_t code, int k) {
  // Must come before the table is indexed, as a uint8_t code can lie past its last row.
  if (code >= kCommandCount) return 'n';
  return role(kCommandRoles, command_table[code].name, command_table[code].mask, k);
}

char test_arg_role(uint8_t code, int k) {
  if (code >= kTestCount) return 'n';
  return role(kTestRoles, test_table[code].name, test_table[code].mask, k);
}
