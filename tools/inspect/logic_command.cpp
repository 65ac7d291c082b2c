// tarnwick-inspect GAME_DIR logic N: one logic's code and messages as readable text.
#include <cstdio>
#include <memory>

#include "bytecode/disassembler.h"
#include "game_reader.h"
#include "inspect.h"

namespace {
int logic_run(const InspectOptions& opts, int num) {
  GameDir game;
  std::string error;
  if (!game_dir_open(opts.game_dir, game, error)) return inspect_fail(kInspectFailed, error);
  const std::string name = "logic " + std::to_string(num);
  const auto where = resource_locate(game, ResType::logic, num);
  if (!where) return inspect_fail(kInspectFailed, name + " not found");
  const ResourceRead r = resource_read(game, *where);
  if (!r.ok) return inspect_fail(kInspectFailed, name + " cannot be read: " + r.problem);
  std::fputs(disassemble_logic(r.data, opts.key).c_str(), stdout);
  return kInspectOk;
}
}  // namespace

InspectRun logic_setup(CLI::App& sub, const InspectOptions& opts) {
  auto num = std::make_shared<int>(0);
  sub.add_option("N", *num, "the logic number")->required()->check(CLI::Range(0, 255));
  return [&opts, num] { return logic_run(opts, *num); };
}
