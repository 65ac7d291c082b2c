// Test fixture of the logic tests: a headless game with logic 0 held in memory.
#pragma once
#include <gtest/gtest.h>
#include <optional>

#include "bytecode/logic_builder.h"
#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"

class LogicTest : public ::testing::Test {
 protected:
  LogicTest() { g.core.recovery_ready = true; }

  // Makes `resource` logic 0 (the only loaded logic) and runs it once.
  CodePos run_resource(std::vector<uint8_t> resource) {
    logics_free(g);
    logic_attach(g, 0, std::move(resource));
    return logic_call(g, 0);
  }
  CodePos run(const LogicBuilder& b) { return run_resource(b.resource(g.settings.key)); }
  // A logic whose code is exactly these bytes (no final 0x00 is added).
  CodePos run_code(const std::vector<int>& code) { return run(LogicBuilder().bytes(code)); }

  // Runs it and returns the error it raised, if any.
  std::optional<GameErrorUnwind> run_error(const LogicBuilder& b) {
    try {
      run(b);
    } catch (const GameErrorUnwind& e) {
      return e;
    }
    return std::nullopt;
  }

  VarByte& var(int n) { return g.state.vars[size_t(n)]; }
  bool flag(int n) const { return g.state.flags[size_t(n)] != 0; }

  HeadlessPlatform platform;
  Game g{platform};
};
