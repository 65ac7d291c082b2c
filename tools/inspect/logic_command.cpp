// tarnwick-inspect GAME_DIR logic N [--source]: one logic's code and messages as readable
// text, or as a source in the compiler's logic language.
#include <cstdio>
#include <memory>

#include "bytecode/disassembler.h"
#include "game_reader.h"
#include "inspect.h"
#include "resource_sources.h"

namespace {
struct LogicArgs {
  int num = 0;
  bool source = false;
};

int logic_run(const InspectOptions& opts, const LogicArgs& a) {
  const InspectRead r = inspect_resource(opts, ResType::logic, a.num);
  if (r.status != kInspectOk) return r.status;
  if (a.source)
    return source_print("logic " + std::to_string(a.num),
                        resource_source_text(ResType::logic, r.data, game_words(opts), opts.key));
  std::fputs(disassemble_logic(r.data, opts.key).c_str(), stdout);
  return kInspectOk;
}
}  // namespace

InspectRun logic_setup(CLI::App& sub, const InspectOptions& opts) {
  auto args = std::make_shared<LogicArgs>();
  sub.add_option("N", args->num, "the logic number")->required()->check(CLI::Range(0, 255));
  sub.add_flag("--source", args->source, "print the logic as a source of the logic language");
  return [&opts, args] { return logic_run(opts, *args); };
}
