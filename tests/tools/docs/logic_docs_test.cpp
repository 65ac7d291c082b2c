// docs/logic.md against the compiler: its examples compile, and its list of commands and
// tests gives every row of the tables with the argument kinds the compiler checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compiler/logic_compiler.h"
#include "compiler/logic_roles.h"
#include "logic/command.h"
#include "tools/compiler/build_test_util.h"
#include "tools/docs/doc_text.h"

namespace {
std::string logic_doc() { return source_text("docs/logic.md"); }

// The blocks fenced with ```tws.
std::vector<std::string> examples(const std::string& doc) {
  std::vector<std::string> out;
  for (size_t at = doc.find("```tws\n"); at != std::string::npos; at = doc.find("```tws\n", at)) {
    const size_t start = at + 7, end = doc.find("```", start);
    out.push_back(doc.substr(start, end - start));
    at = end + 3;
  }
  return out;
}

TEST(LogicDocs, TheExamplesCompile) {
  const std::string doc = logic_doc();
  ASSERT_FALSE(doc.empty()) << "docs/logic.md is missing";
  const std::vector<std::string> blocks = examples(doc);
  ASSERT_GE(blocks.size(), 2u);
  const WordNumbers words = {{"look", 10}, {"ring", 12}, {"bell", 20}, {"room", 22}};
  for (const std::string& src : blocks) {
    BuildErrors errors;
    EXPECT_TRUE(logic_compile_text("logic.md", src, ".", words, "key", errors)) << src << errors_text(errors);
  }
}

TEST(LogicDocs, EveryCommandAndTestIsListedWithItsArgumentKinds) {
  const std::string doc = logic_doc();
  for (int c = 0; c < kCommandCount; ++c) {
    const std::string sig = signature(command_table[c], uint8_t(c), command_arg_role);
    EXPECT_NE(doc.find(sig), std::string::npos) << sig;
  }
  for (int t = 0; t < kTestCount; ++t) {
    const std::string sig = signature(test_table[t], uint8_t(t), test_arg_role);
    EXPECT_NE(doc.find(sig), std::string::npos) << sig;
  }
}
}  // namespace
