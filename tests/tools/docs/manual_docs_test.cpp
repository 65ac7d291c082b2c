// docs/manual.md against the code it describes: the colour table against the palette and
// the PNG matching, the key tables against the key translation, the priority bands against
// the rows the screen gives them, and its examples against the compiler.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "compiler/logic_compiler.h"
#include "compiler/png_input.h"
#include "core/game.h"
#include "input/events.h"
#include "platform/keys.h"
#include "platform/png_writer.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"
#include "tools/docs/doc_text.h"

namespace {
// Holds the tables, numbers and examples of one page to the values the program itself gives. Each
// test reads the page afresh, picks out table rows or fenced blocks by regular expression, and
// compares the captured groups with live constants or calls. A row that strays from its pattern is
// simply not matched, so counts and running totals are checked as well as contents.
std::string manual() { return source_text("docs/manual.md"); }

// Every match of `pattern` in the text, each as its groups (pointing into `text`).
std::vector<std::smatch> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::smatch> out;
  // The iterator keeps a pointer to the regex, so it needs a named object that outlives the loop;
  // the copied matches need only `text`.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(*it);
  return out;
}

TEST(ManualDocs, TheColoursAreThePalettesAndPngsMatchThemAsDescribed) {
  const std::string doc = manual();
  // The pattern ends at the closing bar, not the line break, leaving the next row the \n it must
  // start with.
  const auto rows = matches(doc, R"(\n\| (\d+) \| `([0-9a-f])` \| [a-z ]+ \| (\d+), (\d+), (\d+) \| #([0-9A-F]{6}) \|)");
  ASSERT_EQ(rows.size(), 16u);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int n = std::stoi(rows[k][1]);
    EXPECT_EQ(n, int(k));
    uint8_t r, g, b;
    rgb565_expand(palette[n], r, g, b);
    // The second column is one hex digit: `a` must stand in row 10.
    EXPECT_EQ(std::stoi(rows[k][2], nullptr, 16), n);
    EXPECT_EQ(std::stoi(rows[k][3]), r) << n;
    EXPECT_EQ(std::stoi(rows[k][4]), g) << n;
    EXPECT_EQ(std::stoi(rows[k][5]), b) << n;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", r, g, b);
    EXPECT_EQ(rows[k][6].str(), hex) << n;
  }
  EXPECT_NE(doc.find("lies within " + std::to_string(kColourSlack) + " of colour N's"), std::string::npos);
}

TEST(ManualDocs, TheKeyTablesGiveTheCodesTheKeysMake) {
  const std::string doc = manual();
  const auto function_keys = matches(doc, R"(\n\| F(\d+) \| `(\d+), (\d+)` \|)");
  ASSERT_EQ(function_keys.size(), 10u);
  for (const auto& m : function_keys) {
    // Counts up from F1, so F3 is key::f1 + 2.
    const uint16_t sym = uint16_t(key::f1 + std::stoi(m[1]) - 1);
    // The page writes a code low byte first: `0, 59` is 0 + 256 * 59 = 15104.
    EXPECT_EQ(key_translate(sym, 0, 0), std::stoi(m[2]) + 256 * std::stoi(m[3])) << "F" << m[1];
  }
  EXPECT_NE(doc.find("| F1 | `0, 59` |"), std::string::npos);
  const auto alt_letters = matches(doc, R"(\n\| ALT\+([A-Z]) \| `(\d+), (\d+)` \|)");
  ASSERT_EQ(alt_letters.size(), 26u);
  for (const auto& m : alt_letters) {
    // The page shows capitals, but the key symbol passed is the lowercase letter.
    const uint16_t sym = uint16_t(std::tolower(m[1].str()[0]));
    EXPECT_EQ(key_translate(sym, keymod::lalt, sym), std::stoi(m[2]) + 256 * std::stoi(m[3])) << "ALT+" << m[1];
  }
}

TEST(ManualDocs, ThePriorityBandsCoverTheRowsTheScreenGivesThem) {
  ProbePlatform pf;
  Game g{pf};
  screen_init(g);
  const std::string doc = manual();  // the matches point into it
  const auto bands = matches(doc, R"(\n\| (\d+) \| (\d+) to (\d+) \|)");
  // The row the next band must start at: after a band ending at 47 it is 48, so gaps and overlaps
  // both fail.
  int next_row = 0;
  for (const auto& m : bands) {
    const int band = std::stoi(m[1]), from = std::stoi(m[2]), to = std::stoi(m[3]);
    EXPECT_EQ(from, next_row) << "band " << band;
    for (int row = from; row <= to; ++row) EXPECT_EQ(g.screen.row_priority[size_t(row)], band) << "row " << row;
    next_row = to + 1;
  }
  EXPECT_EQ(next_row, kPicHeight) << "the bands do not reach the last row";
}

TEST(ManualDocs, TheExamplesCompile) {
  const std::string doc = manual();
  // [^`]* crosses line breaks but stops at the block's own closing fence, not the page's last.
  const auto blocks = matches(doc, "```tws\n([^`]*)```");
  ASSERT_FALSE(blocks.empty());
  for (const auto& m : blocks) {
    BuildErrors errors;
    // The word list is empty, so these examples must compile without a vocabulary.
    EXPECT_TRUE(logic_compile_text("manual.md", m[1], ".", {}, kDefaultKey, errors))
        << m[1] << (errors.empty() ? "" : build_error_text(errors[0]));
  }
}
}  // namespace
