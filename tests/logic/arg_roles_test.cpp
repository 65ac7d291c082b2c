// The argument roles column of the command and test tables.
#include <gtest/gtest.h>

#include <string>

#include "logic/command.h"

namespace {
TEST(ArgRoles, KeepsTheLetterOfEveryArgument) {
  const std::string letters = "cfonismf";
  constexpr ArgRoles roles = "cfonismf";
  for (int k = 0; k < ArgRoles::kMax; ++k) EXPECT_EQ(roles.at(k), letters[size_t(k)]) << k;
  EXPECT_EQ(roles.at(ArgRoles::kMax), 'n');
  EXPECT_EQ(roles.at(-1), 'n');
  EXPECT_EQ(ArgRoles("o").at(1), 'n');
  EXPECT_EQ(ArgRoles().at(0), 'n');
}

// A letter is only of use on an argument the row has and does not read as a variable.
template <class Row>
void expect_letters_in_use(const Row& row) {
  for (int k = 0; k < ArgRoles::kMax; ++k) {
    if (k >= row.args || ((row.mask << k) & 0x80)) {
      EXPECT_EQ(row.roles.at(k), 'n') << row.name << " " << k;
    }
  }
}

TEST(ArgRoles, NameOnlyArgumentsTheRowReadsAsNumbers) {
  for (const CommandRow& row : command_table) expect_letters_in_use(row);
  for (const TestRow& row : test_table) expect_letters_in_use(row);
}
}  // namespace
