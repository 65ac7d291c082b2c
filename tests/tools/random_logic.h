// Random logics built with LogicBuilder: commands, nested if/else with random conditions,
// labels and jumps, for the tests that round-trip logics through their source.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "logic/bytecode.h"
#include "logic/command.h"

// Grows one logic from the caller's generator: code() has block() append statements to the shared
// builder, recursing for the arms of each if, then closes the logic and returns its bytes. Since
// the builder and the placed flags are never reset, each logic needs a fresh object. The draws
// also advance the caller's generator, so its seed fixes the whole sequence.
struct RandomLogic {
  explicit RandomLogic(std::mt19937& r) : rng(r) {}
  std::mt19937& rng;
  LogicBuilder b;
  std::vector<std::string> labels = {"a", "b", "c", "d"};
  std::vector<bool> placed = std::vector<bool>(4, false);
  bool gotos = true;  // false: no labels and no jumps, only structured statements

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  CondTest random_test() {
    const int code = pick(0, kTestCount - 1);
    CondTest t;
    if (code == kTestSaid) {
      std::vector<uint16_t> w;
      const uint16_t choices[] = {1, 9999, 20, 21, 22, 5, 65535};
      // The word count is drawn here, 0 to 3, instead of being read from the test table.
      for (int k = pick(0, 3); k > 0; --k) w.push_back(choices[pick(0, 6)]);
      t = said(w);
    } else {
      std::vector<int> args;
      for (int k = 0; k < test_table[code].args; ++k) args.push_back(pick(0, 255));
      t = test(test_table[code].name, args);
    }
    return pick(0, 2) == 0 ? not_(t) : t;
  }

  ::Condition random_condition() {
    ::Condition c;
    // At least one term, so no if gets an empty condition.
    for (int k = pick(1, 3); k > 0; --k) {
      if (pick(0, 3) == 0) {
        std::vector<CondTest> group;
        for (int g = pick(2, 3); g > 0; --g) group.push_back(random_test());
        c.push_back(any(group));
      } else {
        c.push_back(random_test());
      }
    }
    return c;
  }

  void block(int depth) {
    for (int k = pick(0, 5); k > 0; --k) {
      const int what = pick(0, 9);
      if (what <= 4) {
        const int code = pick(1, kCommandCount - 1);
        std::vector<int> args;
        for (int a = 0; a < command_table[code].args; ++a) args.push_back(pick(0, 255));
        b.cmd(command_table[code].name, args);
      } else if (what <= 6 && depth < 3) {
        b.if_(random_condition());
        block(depth + 1);
        if (pick(0, 1)) {
          b.else_();
          block(depth + 1);
        }
        b.end_if();
      } else if (what <= 8 && !gotos) {
        b.cmd("cmd.increment", {pick(0, 255)});
      } else if (what == 7) {
        const int l = pick(0, 3);
        // A label is placed once; drawing it again emits nothing.
        if (!placed[size_t(l)]) b.label(labels[size_t(l)]);
        placed[size_t(l)] = true;
      } else if (what == 8) {
        b.jump(labels[size_t(pick(0, 3))]);
      } else {
        b.ret();
      }
    }
  }

  std::vector<uint8_t> code() {
    block(0);
    if (pick(0, 3)) b.ret();
    // Jumps may name labels not placed yet, so the leftovers go at the end, giving every jump a
    // target.
    for (size_t l = 0; l < labels.size(); ++l)
      if (!placed[l]) b.label(labels[l]);
    return b.code();
  }
};
