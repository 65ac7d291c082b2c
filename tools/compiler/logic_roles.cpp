// Argument roles from the command and test tables: the row's variable mask decides first,
// its roles column for the rest.
#include "compiler/logic_roles.h"

#include "logic/command.h"

namespace {
template <class Row>
char role(const Row& row, int k) {
  if ((row.mask << k) & 0x80) return 'v';
  return row.roles.at(k);
}
}  // namespace

char command_arg_role(uint8_t code, int k) {
  return code < kCommandCount ? role(command_table[code], k) : 'n';
}

char test_arg_role(uint8_t code, int k) { return code < kTestCount ? role(test_table[code], k) : 'n'; }
