// The parsed form of a logic program: statements, conditions and their operands.
#pragma once
#include <string>
#include <vector>
#include "compiler/logic_lexer.h"

// An operand as written: a plain number, a prefixed number (v12 a variable, f5 a flag, o1 an
// object, i3 an inventory item, s1 a string, m4 a message, c7 a controller), a text in
// quotes, or one of said's special words (anyword, rol).
struct Arg {
  char prefix = 0;  // 0 for a plain number, 'v' 'f' 'o' 'i' 's' 'm' 'c', '"' a text, 'w' a said word
  long value = 0;
  std::string text;
  SourcePos pos;
};

// A test by its table name ("equal.n", "said", ...).
struct TestCall {
  std::string name;
  std::vector<Arg> args;
  bool negated = false;
  SourcePos pos;
};

// One test, or an or-group of two or more; a condition holds when all its items hold.
using CondItem = std::vector<TestCall>;
using CondItems = std::vector<CondItem>;

struct Statement;
using Statements = std::vector<Statement>;

struct Statement {
  enum class Kind { command, if_, goto_, label, return_, bytes } kind = Kind::command;
  SourcePos pos;
  std::string name;       // command: its table name without "cmd."; goto and label: the label
  std::vector<Arg> args;  // command: its operands; bytes: the byte values
  CondItems cond;         // if
  Statements then_block, else_block;
  bool has_else = false;
};

// The statements of a preprocessed token list; false (with the first syntax error) when
// the tokens do not form a program.
bool logic_parse(const std::vector<Token>& tokens, Statements& out, BuildErrors& errors);
