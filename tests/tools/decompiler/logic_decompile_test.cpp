// The decompiler: readable output, and source that compiles back to the same code and
// messages for hand-made, random and fixture logics.
#include <gtest/gtest.h>

#include <random>

#include "bytecode/logic_builder.h"
#include "compiler/logic_compiler.h"
#include "decompiler/logic_decompile.h"
#include "fixture/fixture_game.h"
#include "logic/bytecode.h"
#include "logic/command.h"
#include "tools/random_logic.h"

namespace {
const WordList kWordList = {{"look", 20}, {"examine", 20}, {"tree", 21}, {"pick up", 22}};

// Turns the list into the text-to-number map the compiler takes; emplace keeps the first entry
// when a text occurs twice.
WordNumbers word_numbers(const WordList& list) {
  WordNumbers out;
  for (const auto& [text, num] : list) out.emplace(text, num);
  return out;
}

using Messages = std::vector<std::optional<std::string>>;

// Decompiles, compiles back and compares; the source on failure.
void expect_round_trip(const std::vector<uint8_t>& code, const Messages& messages,
                       const std::string& what, const WordList& words = kWordList) {
  // Both directions must use the same word list: numbers become texts here and the compile below
  // looks those texts up again.
  const std::string source = logic_decompile(code, messages, word_texts(words));
  BuildErrors errors;
  const auto back = logic_compile_text("back.lgc", source, ".", word_numbers(words), kDefaultKey, errors);
  // ASSERT leaves only this helper, not the calling test, so callers that loop check HasFailure
  // themselves. errors.at(0) is evaluated only when the compile gave nothing.
  ASSERT_TRUE(back) << what << ": " << build_error_text(errors.at(0)) << "\n" << source;
  // The key must be the one used for the compile, or the message texts would not read back as
  // written.
  const LogicParts parts = logic_parts(*back, kDefaultKey);
  EXPECT_EQ(parts.code, code) << what << "\n" << source;
  EXPECT_EQ(parts.messages, messages) << what << "\n" << source;
}

std::vector<uint8_t> bytes(const std::vector<int>& v) { return {v.begin(), v.end()}; }

TEST(LogicDecompile, WritesReadableSource) {
  LogicBuilder b;
  b.label("top").cmd("cmd.assignn", {30, 5}).cmd("cmd.increment", {30}).cmd("cmd.set", {5});
  // The negated greater.n comes out as the opposite comparison, v3 <= 4. The said arguments show
  // four forms: 20 as a listed word, 1 as anyword, 9999 as rol, and 77, which has no text, as a
  // plain number.
  b.if_({any({test("isset", {1}), not_(test("greater.n", {3, 4}))}), said({20, 1, 9999, 77})});
  b.cmd("cmd.print", {1}).cmd("cmd.position.v", {2, 3, 4}).jump("top");
  b.else_().cmd("cmd.print", {9}).end_if().ret();
  const std::string source =
      logic_decompile(b.code(), {std::string("Hi \"you\"\n"), std::nullopt, std::string("\x01")},
                      word_texts(kWordList));
  // The empty second slot gets no #message line, yet the third keeps its number. print(9) stays a
  // bare number because there is no message 9, while message 1 exists and is written m1.
  EXPECT_EQ(source,
            "#message 1 \"Hi \\\"you\\\"\\n\"\n"
            "#message 3 \"\\x01\"\n"
            "\n"
            "L0000:\n"
            "v30 = 5;\n"
            "v30++;\n"
            "f5 = true;\n"
            "if ((f1 || v3 <= 4) && said(\"look\", anyword, rol, 77)) {\n"
            "  print(m1);\n"
            "  position.v(o2, v3, v4);\n"
            "  goto L0000;\n"
            "} else {\n"
            "  print(9);\n"
            "}\n"
            "return;\n");
}

TEST(LogicDecompile, AnOrGroupAloneHasOnlyTheIfsParentheses) {
  LogicBuilder b;
  // The if's own parentheses already enclose a lone group. Beside a second test the group needs
  // its own pair, because && binds tighter than ||.
  b.if_({any({said({20}), said({20, 21})})}).cmd("cmd.print", {1}).end_if();
  b.if_({any({test("isset", {1}), test("isset", {2})}), test("isset", {3})}).end_if().ret();
  const std::string source = logic_decompile(b.code(), {std::string("Hi")}, word_texts(kWordList));
  EXPECT_NE(source.find("\nif (said(\"look\") || said(\"look\", \"tree\")) {\n"), std::string::npos) << source;
  EXPECT_NE(source.find("\nif ((f1 || f2) && f3) {\n"), std::string::npos) << source;
  expect_round_trip(b.code(), {std::string("Hi")}, "or-group alone");
}

TEST(LogicDecompile, CodeWithoutAWrittenFormStillRoundTrips) {
  // Jump offsets and block lengths are two bytes, low byte first, counted from the byte after
  // them. In the jump into an instruction, the jump ends at 3, so offset 1 lands on 4, inside the
  // command at 3 to 5. In the jump to itself, 0xFFFD is -3 and leads from 3 back to 0.
  const std::vector<std::pair<const char*, std::vector<int>>> cases = {
      {"empty code", {}},
      {"only the end", {0}},
      {"no final end", {12, 5}},
      {"trailing data after the end", {12, 5, 0, 0xFF, 7, 0xAE, 3}},
      {"ends inside an if-block", {0xFF, 7, 1, 0xFF, 2, 0, 1, 1}},
      {"jump into the middle of a block", {0xFE, 8, 0, 0xFF, 7, 1, 0xFF, 4, 0, 1, 2, 1, 3, 0}},
      {"jump into the middle of an instruction", {0xFE, 1, 0, 3, 1, 2, 0}},
      {"jump outside the code", {0xFE, 0x00, 0x80, 0}},
      {"jump to the end of the code", {0xFE, 1, 0, 0}},
      {"jump to itself", {0xFE, 0xFD, 0xFF, 0}},
      {"block past its enclosing block", {0xFF, 7, 1, 0xFF, 8, 0, 0xFF, 7, 2, 0xFF, 4, 0, 1, 1, 1, 1, 0}},
      {"block length into an instruction", {0xFF, 7, 1, 0xFF, 1, 0, 3, 1, 2, 0}},
      {"double negation", {0xFF, 0xFD, 0xFD, 7, 1, 0xFF, 0, 0, 0}},
      {"or-group of one test", {0xFF, 0xFC, 7, 1, 0xFC, 0xFF, 0, 0, 0}},
      {"empty or-group", {0xFF, 0xFC, 0xFC, 7, 1, 0xFF, 0, 0, 0}},
      {"or-group not closed", {0xFF, 0xFC, 7, 1, 7, 2, 0xFF, 0, 0, 0}},
      {"negated or-group", {0xFF, 0xFD, 0xFC, 7, 1, 7, 2, 0xFC, 0xFF, 0, 0, 0}},
      {"negation before the end of the condition", {0xFF, 7, 1, 0xFD, 0xFF, 0, 0, 0}},
      {"empty condition", {0xFF, 0xFF, 1, 0, 0, 0}},
      {"bad test code", {0xFF, 0x13, 5, 0xFF, 0, 0, 0}},
      {"condition cut off", {0xFF, 7}},
      {"said cut off", {0xFF, 14, 3, 1, 0}},
      {"block length cut off", {0xFF, 7, 1, 0xFF, 3}},
      {"command cut off", {0x03, 1}},
      {"jump cut off", {0xFE, 1}},
      {"bad command codes and stray or and not", {0xAE, 0xFB, 0xFC, 0xFD, 0}},
      {"else whose jump is a jump target", {0xFE, 6, 0, 0xFF, 7, 1, 0xFF, 3, 0, 0xFE, 2, 0, 1, 1, 0}},
      {"else reaching past the enclosing block",
       {0xFF, 7, 1, 0xFF, 8, 0, 0xFF, 7, 2, 0xFF, 3, 0, 0xFE, 2, 0, 1, 1, 0}},
      {"empty else", {0xFF, 7, 1, 0xFF, 3, 0, 0xFE, 0, 0, 0}},
      {"label on the final end", {0xFF, 7, 1, 0xFF, 3, 0, 0xFE, 0, 0, 0, 0xFE, 0xFA, 0xFF}},
  };
  // Only equal bytes are asked for here, not any particular wording of the source.
  for (const auto& [what, code] : cases) expect_round_trip(bytes(code), {}, what);
}

TEST(LogicDecompile, DeepNestingRoundTrips) {
  std::vector<uint8_t> code;
  const int depth = 5000;  // far more than any real logic; the nesting past a limit is raw
  for (int k = 0; k < depth; ++k) {
    // Each header is 6 bytes, so a block holds the headers still to come plus the two-byte command
    // at the centre: 6 * 4999 + 2 = 29996 for the outermost, 2 for the innermost. The length must
    // fit two bytes, which limits how far depth can be raised.
    const int length = 6 * (depth - 1 - k) + 2;
    code.insert(code.end(), {0xFF, 7, 1, 0xFF, uint8_t(length & 0xFF), uint8_t(length >> 8)});
  }
  // All the blocks end together after the command, so the final 0 lies outside every one of them.
  code.insert(code.end(), {1, 1, 0});
  expect_round_trip(code, {}, "deep nesting");
}

TEST(LogicDecompile, MessagesKeepTheirNumbersAndBytes) {
  std::string all;
  // Starts at 1 because a 0 byte ends a message text.
  for (int c = 1; c < 256; ++c) all += char(c);
  expect_round_trip(bytes({101, 1, 101, 4, 101, 200, 0}),
                    {std::string(""), std::nullopt, all, std::string("a \"b\" \\c\n")}, "messages");
  // The comparison includes the vector's size, so slots without text at the end must still be
  // counted: three slots in, three out.
  expect_round_trip(bytes({0}), {std::string("x"), std::nullopt, std::nullopt}, "empty slots at the end");
  expect_round_trip(bytes({0}), {std::nullopt}, "one empty slot");
}

TEST(LogicDecompile, PartsOfDamagedResourcesStayInside) {
  EXPECT_TRUE(logic_parts({}, kDefaultKey).code.empty());
  // A single byte is too short for the two-byte code length at the start.
  EXPECT_TRUE(logic_parts({7}, kDefaultKey).code.empty());
  // A code length past the end: the code is what there is, and there is no message table.
  const LogicParts cut = logic_parts({9, 0, 12, 5}, kDefaultKey);
  // The length says 9 but only two bytes follow, so the code is cut to those two.
  EXPECT_EQ(cut.code, bytes({12, 5}));
  EXPECT_TRUE(cut.messages.empty());
  // Slots past the end and a text without its end byte.
  const LogicParts slots = logic_parts({1, 0, 0, 3, 8, 0, 0, 0, 6, 0, 'a'}, "");
  EXPECT_EQ(slots.code, bytes({0}));
  // After the count of 3 and a two-byte field come the slots. The first is 0, no text. The second
  // is 6, counted from the byte after the count, and reaches the 'a'. The third needs two bytes
  // where only the 'a' is left.
  EXPECT_EQ(slots.messages, (Messages{std::nullopt, std::string("a"), std::nullopt}));
}

TEST(LogicDecompile, RandomBuiltLogicsRoundTrip) {
  // The fixed seed makes a failing run repeatable; the number in the failure text tells which
  // logic it was.
  std::mt19937 rng(20240611);
  for (int n = 0; n < 300; ++n) {
    RandomLogic r(rng);
    const std::vector<uint8_t> code = r.code();
    Messages messages;
    for (int m = r.pick(0, 4); m > 0; --m)
      messages.push_back(r.pick(0, 3) ? std::optional<std::string>("text " + std::to_string(m)) : std::nullopt);
    expect_round_trip(code, messages, "built logic " + std::to_string(n));
    // Stops at the first failure, as the helper's ASSERT cannot end this loop.
    if (HasFailure()) break;
  }
}

// Statement shapes for the nesting table: a command, an if, or an if/else, each block
// empty, one statement, or one beside a command.
struct Shape {
  // The default makes Shape{} a plain command, which the functions below rely on.
  enum class Kind { command, if_, if_else } kind = Kind::command;
  // shapes() fills these by position, so their order matters. Only an if_else has its else_block
  // written out.
  std::vector<Shape> then_block, else_block;
};

// Declared early because blocks and shapes call each other. The recursion ends as shapes passes on
// depth - 1 and returns at 0 without calling blocks.
std::vector<Shape> shapes(int depth);

std::vector<std::vector<Shape>> blocks(int depth) {
  const Shape command;
  std::vector<std::vector<Shape>> out = {{}, {command, command}};
  for (const Shape& s : shapes(depth)) {
    out.push_back({s});
    // A command beside a command is already in the list from the start, so adding it here would
    // only repeat it.
    if (s.kind == Shape::Kind::command) continue;
    out.push_back({command, s});
    out.push_back({s, command});
  }
  return out;
}

// Pairs every then-block with every else-block, so the count grows fast: 1 shape at depth 0, 13 at
// depth 1 (1 + 3 + 3 * 3) and 1561 at depth 2 (1 + 39 + 39 * 39).
std::vector<Shape> shapes(int depth) {
  std::vector<Shape> out = {Shape{}};
  if (depth == 0) return out;
  const std::vector<std::vector<Shape>> inner = blocks(depth - 1);
  for (const auto& then_block : inner) {
    out.push_back({Shape::Kind::if_, then_block, {}});
    for (const auto& else_block : inner) out.push_back({Shape::Kind::if_else, then_block, else_block});
  }
  return out;
}

// The source of `list` as the decompiler writes it; commands and flags numbered in order.
void shape_source(const std::vector<Shape>& list, int depth, int& counter, std::string& out) {
  const std::string indent(size_t(2 * depth), ' ');
  for (const Shape& s : list) {
    // The counter is shared through the recursion, so numbers follow the order of the text: an if
    // takes 1 and the command inside it 2. The remainder keeps them within a byte.
    const std::string n = std::to_string(++counter % 256);
    if (s.kind == Shape::Kind::command) {
      out += indent + "v30 = " + n + ";\n";
      continue;
    }
    out += indent + "if (f" + n + ") {\n";
    shape_source(s.then_block, depth + 1, counter, out);
    if (s.kind == Shape::Kind::if_else) {
      out += indent + "} else {\n";
      shape_source(s.else_block, depth + 1, counter, out);
    }
    out += indent + "}\n";
  }
}

TEST(LogicDecompile, EveryNestingTwoDeepComesBackStructured) {
  for (const Shape& s : shapes(2)) {
    // Each shape is tried as the last statement and with a command after it, so its end falls once
    // on the final return and once on ordinary code.
    for (const std::vector<Shape>& program : {std::vector<Shape>{s}, std::vector<Shape>{s, Shape{}}}) {
      int counter = 0;
      std::string source;
      shape_source(program, 0, counter, source);
      BuildErrors errors;
      const auto built = logic_compile_text("nest.tws", source, ".", {}, kDefaultKey, errors);
      ASSERT_TRUE(built) << source;
      const LogicParts parts = logic_parts(*built, kDefaultKey);
      ASSERT_EQ(logic_decompile(parts.code, parts.messages, {}), source + "return;\n");
    }
  }
}

TEST(LogicDecompile, RandomStructuredLogicsComeBackWithoutLabels) {
  std::mt19937 rng(52711);
  for (int n = 0; n < 300; ++n) {
    RandomLogic r(rng);
    // Must be set before code() builds the program.
    r.gotos = false;
    const std::vector<uint8_t> code = r.code();
    const std::string source = logic_decompile(code, {}, word_texts(kWordList));
    ASSERT_EQ(source.find("goto"), std::string::npos) << source;
    // A label line ends in a colon and a break, as in L000B:, so this finds labels even when
    // nothing jumps to them.
    ASSERT_EQ(source.find(":\n"), std::string::npos) << source;
    expect_round_trip(code, {}, "structured logic " + std::to_string(n));
    if (HasFailure()) break;
  }
}

TEST(LogicDecompile, AGotoToTheJumpOverAnElseKeepsTheElse) {
  LogicBuilder b;
  // The goto takes bytes 0 to 2, the if header 3 to 8 and the increment 9 and 10. The label is
  // therefore at 11, or 0x0B, exactly where else_() puts the jump over the else-block. The label
  // has to be printed inside the then-block without breaking up the if/else.
  b.jump("end_of_then").if_({test("isset", {1})}).cmd("cmd.increment", {1}).label("end_of_then");
  b.else_().cmd("cmd.increment", {2}).end_if().ret();
  const std::string source = logic_decompile(b.code(), {}, {});
  EXPECT_EQ(source,
            "goto L000B;\n"
            "if (f1) {\n"
            "  v1++;\n"
            "L000B:\n"
            "} else {\n"
            "  v2++;\n"
            "}\n"
            "return;\n");
  expect_round_trip(b.code(), {}, "goto to the else jump");
}

TEST(LogicDecompile, RandomBytesRoundTrip) {
  std::mt19937 rng(77);
  // Codes that steer the decoding, such as 0xFF around conditions and 0xFE for jumps, are listed
  // so that random data often forms partial structures. The draw below relies on there being 12
  // entries.
  const int common[] = {0, 1, 3, 7, 12, 14, 101, 0xAE, 0xFC, 0xFD, 0xFE, 0xFF};
  for (int n = 0; n < 400; ++n) {
    std::vector<uint8_t> code(size_t(std::uniform_int_distribution<int>(0, 80)(rng)));
    for (uint8_t& c : code) {
      const int r = std::uniform_int_distribution<int>(0, 23)(rng);
      // Of the 24 draws, 12 pick from the table, 6 give a small value from 0 to 12 and 6 give any
      // byte.
      c = uint8_t(r < 12 ? common[r] : r < 18 ? std::uniform_int_distribution<int>(0, 12)(rng)
                                              : std::uniform_int_distribution<int>(0, 255)(rng));
    }
    expect_round_trip(code, {}, "random bytes " + std::to_string(n));
    if (HasFailure()) break;
  }
}

TEST(LogicDecompile, FixtureGameLogicsRoundTrip) {
  const GameSpec spec = fixture_game_spec();
  int logics = 0;
  for (const ResourceSpec& r : spec.resources) {
    if (r.type != ResType::logic) continue;
    ++logics;
    const LogicParts parts = logic_parts(r.data, spec.key);
    // The helper compiles with the default key and compares only code and messages, so the full
    // resource is compared separately below.
    expect_round_trip(parts.code, parts.messages, "fixture logic " + std::to_string(r.num), spec.words);
    // Compiled back with the game's key, the whole resource is the same.
    BuildErrors errors;
    const auto back = logic_compile_text(
        "back.lgc", logic_decompile(parts.code, parts.messages, word_texts(spec.words)), ".",
        word_numbers(spec.words), spec.key, errors);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r.data);
  }
  // Without this the test would pass even if the fixture held no logic at all.
  EXPECT_GT(logics, 0);
}
}  // namespace
