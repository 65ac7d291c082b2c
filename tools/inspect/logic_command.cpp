// tarnwick-inspect GAME_DIR logic N: one logic's code and messages as readable text.
#include <cstdio>
#include <memory>

#include "bytecode/disassembler.h"
#include "game_reader.h"
#include "inspect.h"

namespace {
int logic_run(const InspectOptions& opts, int num) {
  const InspectRead r = inspect_resource(opts, ResType::logic, num);
  if (r.status != kInspectOk) return r.status;
  std::fputs(disassemble_logic(r.data, opts.key).c_str(), stdout);
  return kInspectOk;
}
}  // namespace

InspectRun logic_setup(CLI::App& sub, const InspectOptions& opts) {
  auto num = std::make_shared<int>(0);
  sub.add_option("N", *num, "the logic number")->required()->check(CLI::Range(0, 255));
  return [&opts, num] { return logic_run(opts, *num); };
}
