// Benchmarks of the logic executor: a loop of arithmetic and conditions, and calls.
#include <benchmark/benchmark.h>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"

namespace {
constexpr int kPasses = 250;

// Appends one loop of kPasses passes over arithmetic and conditions; returns the bytes
// of code the executor goes over in one run (every byte of the loop body is either
// executed or skipped once a pass).
size_t loop_put(LogicBuilder& b, const std::vector<int>& call) {
  const size_t start = b.position();
  b.cmd("cmd.assignn", {30, 0});
  const size_t top = b.position();
  b.label("top");
  if (!call.empty()) b.cmd("cmd.call", call);
  b.cmd("cmd.addn", {31, 3}).cmd("cmd.mult.n", {32, 5}).cmd("cmd.subv", {33, 31});
  b.cmd("cmd.lindirectn", {34, 7}).cmd("cmd.rindirect", {35, 34});
  b.if_({test("greater.n", {31, 100}), any({test("isset", {5}), not_(test("equal.v", {32, 33}))})});
  b.cmd("cmd.toggle", {5}).cmd("cmd.increment", {36});
  b.end_if();
  b.if_({not_(test("isset", {6})), test("less.v", {33, 32})}).cmd("cmd.decrement", {37}).end_if();
  b.cmd("cmd.increment", {30});
  b.if_({test("less.n", {30, kPasses})}).jump("top").end_if();
  const size_t body = b.position() - top;
  b.ret();
  return (top - start) + body * kPasses + 1;
}

void BM_logic_loop(benchmark::State& state) {
  HeadlessPlatform platform;
  Game g(platform);
  LogicBuilder b;
  const size_t bytes = loop_put(b, {});
  logic_attach(g, 0, b.resource());
  for (auto _ : state) benchmark::DoNotOptimize(logic_call(g, 0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_logic_loop);

// The same loop calling a loaded logic of three commands on every pass.
void BM_logic_loop_with_calls(benchmark::State& state) {
  HeadlessPlatform platform;
  Game g(platform);
  LogicBuilder b, callee;
  const size_t bytes = loop_put(b, {1});
  callee.cmd("cmd.addn", {40, 1}).cmd("cmd.set", {41}).ret();
  logic_attach(g, 0, b.resource());
  logic_attach(g, 1, callee.resource());
  const size_t callee_bytes = callee.position();
  for (auto _ : state) benchmark::DoNotOptimize(logic_call(g, 0));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes + callee_bytes * kPasses));
}
BENCHMARK(BM_logic_loop_with_calls);
}  // namespace
