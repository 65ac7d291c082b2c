// The logic compiler: source snippets against the bytes the builder makes, and the errors
// that bad sources give.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "bytecode/logic_builder.h"
#include "compiler/logic_compiler.h"
#include "support/temp_dir.h"
#include "tools/compiler/build_test_util.h"

namespace {
// Checks the logic compiler on short sources, nearly all of them compiled from memory. A good
// source must give the bytes that LogicBuilder makes from the expected commands, and a bad one
// must fail with an error at a known line and column. compile() fixes the file name, this
// vocabulary and the key for the plain tests; the include test works on real files. The tests of
// warnings pass a GameFacts, which says what the rest of the game holds, and expect the compile to
// succeed.
const WordNumbers kWords = {{"look", 20}, {"tree", 21}, {"pick up", 22}};

// Compiles text as if it were a file room.lgc, the name that then stands in its errors. dir is the
// folder where #include looks for files, the working directory unless a test gives another.
std::optional<std::vector<uint8_t>> compile(const std::string& text, BuildErrors& errors,
                                            const std::string& dir = ".") {
  return logic_compile_text("room.lgc", text, dir, kWords, kDefaultKey, errors);
}

// expected makes calls on a builder instead of holding bytes, so a row names its commands and
// leaves their encoding to LogicBuilder. ends_itself is false for rows where the compiler has to
// add the end of the logic.
struct SnippetCase {
  const char* source;
  std::function<void(LogicBuilder&)> expected;  // without the final 0x00 unless noted
  bool ends_itself = false;                     // the snippet gives its own end
};

TEST(LogicCompiler, SnippetsGiveTheBuildersBytes) {
  using B = LogicBuilder;
  // Command names work with and without the cmd. prefix. In the said rows, quoted words are looked
  // up in kWords with capitals folded, so "TREE" is 21. anyword is 1 and rol is 9999, in quotes or
  // not, and a plain 7 is taken as a word number.
  const std::vector<SnippetCase> cases = {
      {"assignn(v30, 5);", [](B& b) { b.cmd("cmd.assignn", {30, 5}); }},
      {"cmd.assignn(v30, 0x1F); // comment\n/* a\n block */", [](B& b) { b.cmd("cmd.assignn", {30, 31}); }},
      {"v30 = 5; v30 = v31; v30 += 5; v30 += v31; v30 -= 2; v30 -= v31; v30 *= 3; v30 /= v4;",
       [](B& b) {
         // The right side picks the command: a number gives the n form and a variable the v form,
         // so v30 += 5 is cmd.addn and v30 += v31 is cmd.addv.
         b.cmd("cmd.assignn", {30, 5}).cmd("cmd.assignv", {30, 31}).cmd("cmd.addn", {30, 5});
         b.cmd("cmd.addv", {30, 31}).cmd("cmd.subn", {30, 2}).cmd("cmd.subv", {30, 31});
         b.cmd("cmd.mult.n", {30, 3}).cmd("cmd.div.v", {30, 4});
       }},
      {"v30++; v30--; f5 = true; f6 = false; *v3 = 4; *v3 = v4; v3 = *v4;",
       [](B& b) {
         // A star on the left stores through the variable. *v3 = 4 and *v3 = v4 have the same two
         // argument bytes, 3 and 4, so only the command tells a number from a variable. A star on
         // the right is cmd.rindirect.
         b.cmd("cmd.increment", {30}).cmd("cmd.decrement", {30}).cmd("cmd.set", {5});
         b.cmd("cmd.reset", {6}).cmd("cmd.lindirectn", {3, 4}).cmd("cmd.lindirectv", {3, 4});
         b.cmd("cmd.rindirect", {3, 4});
       }},
      {"set(f5); toggle(7); position(o1, 20, 30); get(i3); put(i3, v4); parse(s2); set.key(1, 2, c7);",
       [](B& b) {
         // The letter of o1, i3, s2 or c7 states the kind of argument for checking; only the
         // number goes into the bytes. A plain number does as well, so toggle(7) means flag 7.
         b.cmd("cmd.set", {5}).cmd("cmd.toggle", {7}).cmd("cmd.position", {1, 20, 30});
         b.cmd("cmd.get", {3}).cmd("cmd.put", {3, 4}).cmd("cmd.parse", {2}).cmd("cmd.set.key", {1, 2, 7});
       }},
      {"if (v30 == 5 && v30 != v31 && v30 < 5 && v30 > v31 && v30 <= 5 && v30 >= v2 && f5) {}",
       [](B& b) {
         // The expected tests are equal, less and greater, so the other comparisons are negations:
         // != is not equal, v30 <= 5 is not greater.n, and v30 >= v2 is not less.v.
         b.if_({test("equal.n", {30, 5}), not_(test("equal.v", {30, 31})), test("less.n", {30, 5}),
                test("greater.v", {30, 31}), not_(test("greater.n", {30, 5})),
                not_(test("less.v", {30, 2})), test("isset", {5})})
             .end_if();
       }},
      {"if ((isset(f1) || !has(i2) || v3 > 4) && !f3 && !!f4 && !(v1 <= 2)) { v1++; } else { v2++; }",
       [](B& b) {
         // Negations cancel in pairs. !!f4 is a plain isset, and !(v1 <= 2) becomes greater.n,
         // because <= is itself a negated greater. The tests joined by || form one any() group,
         // while those joined by && stand side by side.
         b.if_({any({test("isset", {1}), not_(test("has", {2})), test("greater.n", {3, 4})}),
                not_(test("isset", {3})), test("isset", {4}), test("greater.n", {1, 2})});
         b.cmd("cmd.increment", {1}).else_().cmd("cmd.increment", {2}).end_if();
       }},
      {"if (f1 || f2) v1++; else if (posn(o0, 1, 2, 3, 4)) v2++;",
       [](B& b) {
         // else if has no form of its own: the second if is nested in the else part of the first,
         // which is why two end_if calls close the row.
         b.if_({any({test("isset", {1}), test("isset", {2})})}).cmd("cmd.increment", {1}).else_();
         b.if_({test("posn", {0, 1, 2, 3, 4})}).cmd("cmd.increment", {2}).end_if().end_if();
       }},
      {"if (said(\"look\", \"TREE\", anyword, rol, 7, \"pick up\") || said()) {}",
       [](B& b) { b.if_({any({said({20, 21, 1, 9999, 7, 22}), said({})})}).end_if(); }},
      {"if (said(\"anyword\", \"rol\")) {}", [](B& b) { b.if_({said({1, 9999})}).end_if(); }},
      {"top: v1++; if (f1) goto top; goto end; end:",
       [](B& b) {
         // Covers a jump backward out of an if and a jump forward to a label with no statement
         // after it. That label stands for the place of the end the compiler adds.
         b.label("top").cmd("cmd.increment", {1}).if_({test("isset", {1})}).jump("top").end_if();
         b.jump("end").label("end");
       }},
      {"if (f1) { return; } v1++; return;",
       [](B& b) { b.if_({test("isset", {1})}).ret().end_if().cmd("cmd.increment", {1}).ret(); },
       true},
      {"return; bytes(0xFE, 1, 0);", [](B& b) { b.ret().bytes({0xFE, 1, 0}); }, true},
      {"if (f1) return(); return();", [](B& b) { b.if_({test("isset", {1})}).ret().end_if().ret(); }, true},
      {"bytes();", [](B&) {}, true},
      {"#define ego o0\n#define fast 3\n#define hurry step.size(ego, v9);\nstep.time(ego, v9); hurry set.view(ego, fast);",
       [](B& b) { b.cmd("cmd.step.time", {0, 9}).cmd("cmd.step.size", {0, 9}).cmd("cmd.set.view", {0, 3}); }},
      {"log(\"Got here\"); print(\"Got here\");",
       [](B& b) { b.message("Got here"); b.cmd("cmd.log", {1}).cmd("cmd.print", {1}); }},
      {"print(\"A long text \"\n      \"on two lines.\"); display(1, 2, \"A long text on two lines.\");\n"
       "#define SAD \"sad \"\n#message 3 \"a \" SAD \"song\"",
       [](B& b) {
         // Neighbouring texts are joined, also through a #define, so message 3 is "a sad song".
         // The print text joined from two lines equals the one in display, and both use message 1.
         // Number 2 is left without a text, but it needs an entry because 3 exists.
         b.message("A long text on two lines.");
         b.message_absent();
         b.message("a sad song");
         b.cmd("cmd.print", {1}).cmd("cmd.display", {1, 2, 1});
       }},
      {"#messages 3\nprint(\"A\");",
       [](B& b) {
         // #messages 3 sets the count, so 2 and 3 get absent entries although no text uses them.
         b.message("A");
         b.message_absent();
         b.message_absent();
         b.cmd("cmd.print", {1});
       }},
      {"#message 4 \"Four\"\nprint(\"Hi\\n\\\"x\\\"\\x01\"); print(m4); print(\"Four\"); print(\"Hi\\n\\\"x\\\"\\x01\"); display(1, 2, \"Two\");",
       [](B& b) {
         // Texts without a number take the lowest free one: "Hi..." is 1 and "Two" is 2, while 4
         // is taken by its #message line and 3 stays absent. A text that is already a message uses
         // that number again, so print("Four") gives 4 and the second "Hi..." gives 1.
         b.message("Hi\n\"x\"\x01");
         b.message("Two");
         b.message_absent();
         b.message("Four");
         b.cmd("cmd.print", {1}).cmd("cmd.print", {4}).cmd("cmd.print", {4}).cmd("cmd.print", {1});
         b.cmd("cmd.display", {1, 2, 2});
       }},
  };
  for (const SnippetCase& c : cases) {
    BuildErrors errors;
    const auto got = compile(c.source, errors);
    // A new builder for each row, so that no message or label carries over from the row before.
    LogicBuilder want;
    c.expected(want);
    // Without a return of its own a logic gets an end added. None is added after a closing return
    // or to the rows with bytes(): "bytes();" alone gives empty code, and "return; bytes(0xFE, 1,
    // 0);" ends with those three bytes.
    if (!c.ends_itself) want.ret();
    ASSERT_TRUE(got) << c.source << "\n" << (errors.empty() ? "" : build_error_text(errors[0]));
    EXPECT_EQ(*got, want.resource(kDefaultKey)) << c.source;
  }
}

TEST(LogicCompiler, IncludesAreReadRelativeToTheIncludingFile) {
  TempDir dir;
  // room.lgc includes this file, and this one includes sub/more.lgh. Code comes out where its
  // #include stands, so the v1++ from two files down precedes draw, and the name ego and message 2
  // reach the room.
  ASSERT_TRUE(dir.write("common.lgh", std::string("#include \"sub/more.lgh\"\n#define ego o0\n")));
  std::filesystem::create_directories(dir.file("sub"));
  ASSERT_TRUE(dir.write("sub/more.lgh", std::string("#message 2 \"Two\"\nv1++;\n")));
  ASSERT_TRUE(dir.write("room.lgc", std::string("#include \"common.lgh\"\ndraw(ego);\nprint(m2);\n")));
  BuildErrors errors;
  const auto got = logic_compile(dir.file("room.lgc"), kWords, kDefaultKey, errors);
  LogicBuilder want;
  // more.lgh defines message 2 only, so number 1 is an absent entry in front of it.
  want.message_absent();
  want.message("Two");
  want.cmd("cmd.increment", {1}).cmd("cmd.draw", {0}).cmd("cmd.print", {2}).ret();
  ASSERT_TRUE(got) << (errors.empty() ? "" : build_error_text(errors[0]));
  EXPECT_EQ(*got, want.resource(kDefaultKey));

  ASSERT_TRUE(dir.write("sub/more.lgh", std::string("v1++;\n  v1 = ;\n")));
  errors.clear();
  EXPECT_FALSE(logic_compile(dir.file("room.lgc"), kWords, kDefaultKey, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, dir.file("sub/more.lgh"));
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[0].column, 8);
}

// One bad source with the place and the message of its first error. A row may cut the message
// short, since only its beginning is compared.
struct BadCase {
  const char* source;
  const char* where;    // "line:column"
  const char* message;  // the start of the message
};

// Unknown names get a hint: a similar name from the same table (positon, position), or a note that
// the name belongs to the other table, as with print in a condition. A variable where a number is
// needed gets the name of the form that takes one, if there is one: new.room(v3) points to
// new.room.v.
TEST(LogicCompiler, BadSourcesNameThePlaceAndWhatWasExpected) {
  // A missing ';' is reported at the token found in its place, so "v1++\nv2++;" fails at 2:1. A
  // block left open is reported at its own brace. Braces pair up regardless of indentation: with
  // two blocks open and one }, the inner block is closed and the outer one at 1:9 is named. A
  // number on the left of a comparison gets the turned form as advice, 3 < v4 becoming v4 > 3.
  const std::vector<BadCase> cases = {
      {"v1 = ;", "1:6", "syntax error: expected an operand (a number, v12, f5, o1, i3, s1, m4, c7 or a text), found ';'"},
      {"v1++\nv2++;", "2:1", "syntax error: expected ';' after ++, found 'v2'"},
      {"if (f1 { }", "1:8", "syntax error: expected ')' after the condition, found '{'"},
      {"if (f1) { v1++;", "1:9", "syntax error: the block opened here is not closed: expected '}' before the end of the file"},
      {"if (f1) {\n  if (f2) {\n    v1++;\n  }\n  v2++;\n", "1:9", "syntax error: the block opened here is not closed"},
      {"if (f1) {\n  if (f2) {\n    v1++;\n}\n", "1:9", "syntax error: the block opened here is not closed"},
      {"if (2 == v2) {}", "1:5", "syntax error: expected a variable on the left of == (the variable comes first: v2 == 2), found 2"},
      {"if (f1 && 3 < v4) {}", "1:11", "syntax error: expected a variable on the left of < (the variable comes first: v4 > 3), found 3"},
      {"if (0x10 >= v4) {}", "1:5", "syntax error: expected a variable on the left of >= (the variable comes first: v4 <= 0x10)"},
      {"v1 = 3 $", "1:8", "unexpected character '$'"},
      {"print(\"abc);", "1:7", "the text is not closed"},
      {"print(\"a\\q\");", "1:9", "unknown escape in the text"},
      {"v1++; /* open", "1:7", "the comment is not closed: expected */"},
      {"else v1++;", "1:1", "syntax error: expected a statement ('else' must follow"},
      {"12abc;", "1:3", "a number ends here"},
      {"  frobnicate(v1);", "1:3", "unknown command frobnicate: expected a command of the command table"},
      {"if (isfrob(f1)) {}", "1:5", "unknown test isfrob: expected a test of the test table"},
      {"assignn(v1);", "1:1", "wrong argument count: assignn takes 2 arguments, not 1"},
      {"if (posn(o1, 2)) {}", "1:5", "wrong argument count: posn takes 5 arguments, not 2"},
      {"if (said(\"look\", \"xyzzy\")) {}", "1:18", "unknown word \"xyzzy\": expected a word of words.txt"},
      {"if (said(v1)) {}", "1:10", "expected a word in quotes, a word number, anyword or rol in said"},
      {"v1++; goto nowhere;", "1:12", "unknown label nowhere: expected a label defined as nowhere:"},
      {"a: v1++;\n a: v2++;", "2:2", "label a is defined twice"},
      {"print(m4);", "1:7", "message 4 is not defined: expected a #message 4 line"},
      {"#message 0 \"x\"", "1:10", "message number 0 is out of range: expected 1 to 255"},
      {"#message 3 \"x\"\n#message 3 \"y\"", "2:10", "message 3 is defined twice"},
      {"#message 3 x", "1:1", "#message: expected a message number and a text in quotes"},
      {"#frob 3", "1:1", "unknown directive #frob"},
      {"#message 3 \"x\"\n#messages 2", "2:11", "#messages 2 is too few: expected at least 3, the highest message number"},
      {"#messages 256", "1:11", "message count 256 is out of range: expected 0 to 255"},
      {"#messages 2\n#messages 3", "2:1", "#messages is given twice"},
      {"#define x 1\n#define x 2", "2:9", "x is defined twice"},
      {"#include \"no-such-file.lgh\"", "1:10", "cannot read the included file"},
      {"assignn(v1, 256);", "1:13", "value 256 is out of range: expected 0 to 255 as the second argument of assignn"},
      {"v300 = 1;", "1:1", "value 300 is out of range: expected 0 to 255"},
      {"if (said(70000)) {}", "1:10", "word number 70000 is out of range: expected 0 to 65535"},
      {"bytes(1, 300);", "1:10", "value 300 is out of range"},
      {"assignn(5, 5);", "1:9", "expected a variable (v0 to v255) as the first argument of assignn, found 5"},
      {"assignv(v1, 5);", "1:13", "expected a variable (v0 to v255) as the second argument of assignv"},
      {"set(v1);", "1:5", "expected a flag (f0 to f255) or a number as the first argument of set, found v1"},
      {"draw(i1);", "1:6", "expected an object (o0 to o255) or a number as the first argument of draw"},
      {"set.horizon(o3);", "1:13", "expected a number as the first argument of set.horizon, found o3"},
      {"if (has(o1)) {}", "1:9", "expected an inventory item (i0 to i255) or a number as the first argument of has"},
      {"new.room(\"x\");", "1:10", "expected a number as the first argument of new.room, found a text"},
      {"v1 = f2;", "1:6", "syntax error: expected a number or a variable"},
      {"if (v1) {}", "1:7", "syntax error: expected a comparison (==, !=, <, >, <=, >=) after the variable"},
      {"if (!(f1 || f2)) {}", "1:5", "! can only stand before a single test (write !(a || b) as !a && !b): a condition is tests joined by &&"},
      {"if ((f1 && f2) || f3) {}", "1:6", "&& inside a group joined by || cannot be expressed: a condition is tests joined by &&"},
      {"f1 = 2;", "1:6", "syntax error: expected true or false, found 2"},
      {"return(1);", "1:7", "syntax error: expected ';' after return, found '('"},
      {"  while (f1) { v1++; }", "1:3", "syntax error: expected a statement (there is no while: loop with a label and goto, choose with if and else), found 'while'"},
      {"for (v1 = 0; v1 < 3; v1++) {}", "1:1", "syntax error: expected a statement (there is no for:"},
      // a slip in a name, or a test or command where the other goes, is named
      {"equaln(v1, 2);", "1:1", "unknown command equaln: expected a command of the command table (assignn, print, set.view, ...) (equal.n is a test: write it in the condition of an if)"},
      {"if (equaln(v1, 2)) {}", "1:5", "unknown test equaln: expected a test of the test table (equal.n, isset, said, ...) (did you mean equal.n?)"},
      {"positon(o1, 2, 3);", "1:1", "unknown command positon: expected a command of the command table (assignn, print, set.view, ...) (did you mean position?)"},
      {"cmd.stop.updat(o1);", "1:1", "unknown command cmd.stop.updat: expected a command of the command table (assignn, print, set.view, ...) (did you mean stop.update?)"},
      {"if (print(\"x\")) {}", "1:5", "unknown test print: expected a test of the test table (equal.n, isset, said, ...) (print is a command: write it as a statement, not in a condition)"},
      // a variable where the row takes a number names the row that takes a variable there
      {"new.room(v3);", "1:10", "expected a number as the first argument of new.room, found v3 (new.room.v takes a variable there)"},
      {"cmd.load.view(v3);", "1:15", "expected a number as the first argument of cmd.load.view, found v3 (cmd.load.view.v takes a variable there)"},
      {"if (isset(v3)) {}", "1:11", "expected a flag (f0 to f255) or a number as the first argument of isset, found v3 (isset.v takes a variable there)"},
      {"set.view(o1, v2);", "1:14", "expected a number as the second argument of set.view, found v2 (set.view.v takes a variable there)"},
  };
  for (const BadCase& c : cases) {
    BuildErrors errors;
    EXPECT_FALSE(compile(c.source, errors)) << c.source;
    ASSERT_FALSE(errors.empty()) << c.source;
    // Only the first error is checked, so a row does not say whether others follow it.
    const BuildError& e = errors[0];
    EXPECT_EQ(e.file, "room.lgc") << c.source;
    EXPECT_EQ(std::to_string(e.line) + ":" + std::to_string(e.column), c.where) << c.source << ": " << e.message;
    EXPECT_TRUE(e.message.starts_with(c.message)) << c.source << ": " << e.message;
  }
}

TEST(LogicCompiler, ErrorsThatNameNoOtherFormSayNone) {
  // The set.view row shows that the hint depends on the argument: set.view.v takes a variable for
  // the view, not for the object, so v1 in the first place gets no hint.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"set.view(v1, 2);", "room.lgc:1:10: expected an object (o0 to o255) or a number as the first argument of set.view, found v1"},
      {"set.horizon(v3);", "room.lgc:1:13: expected a number as the first argument of set.horizon, found v3"},
      {"if (has(v1)) {}", "room.lgc:1:9: expected an inventory item (i0 to i255) or a number as the first argument of has, found v1"},
  };
  for (const auto& [source, text] : cases) {
    BuildErrors errors;
    EXPECT_FALSE(compile(source, errors)) << source;
    ASSERT_EQ(errors.size(), 1u) << source;
    // The whole text is compared here, because a check of the beginning would miss a hint added at
    // the end.
    EXPECT_EQ(build_error_text(errors[0]), text);
  }
}

TEST(LogicCompiler, ALabelDefinedTwiceIsOneError) {
  BuildErrors errors;
  EXPECT_FALSE(compile("a: v1++;\nif (f1) { a: v2++; }\ngoto a;", errors));
  ASSERT_EQ(errors.size(), 1u) << errors_text(errors);
  EXPECT_EQ(build_error_text(errors[0]), "room.lgc:2:11: label a is defined twice");
}

TEST(LogicCompiler, ReportsEveryCheckErrorOfAFile) {
  BuildErrors errors;
  // Unlike a syntax error, a failed check does not stop the compile. The four faults come in
  // source order: the command frob, the word nope, the missing argument of assignn and the label
  // x.
  EXPECT_FALSE(compile("frob(1);\nif (said(\"nope\")) { assignn(v1); }\ngoto x;", errors));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(build_error_text(errors[0]), "room.lgc:1:1: unknown command frob: expected a command of the command table (assignn, print, set.view, ...)");
  EXPECT_EQ(errors[1].line, 2);
  EXPECT_EQ(errors[2].message, "wrong argument count: assignn takes 2 arguments, not 1");
  EXPECT_EQ(errors[3].line, 3);
}

TEST(LogicCompiler, WarnsOfWhatTheGameLacksAndOfWhatIsNeverUsed) {
  // This game has items i0 and i1, objects o0 to o3, logics 0 and 1 and view 0. Its set of sounds
  // is given but empty, so any sound number in a source is one the folder lacks.
  GameFacts game;
  game.words = kWords;
  game.item_count = 2;
  game.object_count = 4;
  game.logics = std::set<int>{0, 1};
  game.views = std::set<int>{0};
  game.sounds = std::set<int>{};
  // The first row uses the highest numbers that exist and gives no warning; the next ones go one
  // or more past them. A message counts as used when it is named as m2 or plain 2, when its text
  // is written out again, or when another text contains %m2. print.v takes its number from a
  // variable, so after it no message can be called unused.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"get(i1); draw(o3); load.view(0); call(1); new.room(0);", ""},
      {"get(i2);", "room.lgc:1:5: item 2 is not in objects.txt, which lists 2 items (i0 to i1)\n"},
      {"if (has(3)) {}", "room.lgc:1:9: item 3 is not in objects.txt, which lists 2 items (i0 to i1)\n"},
      {"draw(o4);", "room.lgc:1:6: object 4 is past the game's 4 animated objects (\"objects N\" in objects.txt gives more)\n"},
      {"load.view(7);\nset.view(o1, 7);",
       "room.lgc:1:11: the source folder has no view 7 (view/7.twv or view/7.png)\n"
       "room.lgc:2:14: the source folder has no view 7 (view/7.twv or view/7.png)\n"},
      {"new.room(9);", "room.lgc:1:10: the source folder has no logic 9 (logic/9.tws)\n"},
      {"load.sound(4);", "room.lgc:1:12: the source folder has no sound 4 (sound/4.tsn)\n"},
      {"load.view.v(v7);", ""},  // a number in a variable is not known before the game runs
      {"top: v1++;\n  unused: v2++;\ngoto top;", "room.lgc:2:3: label unused is never jumped to\n"},
      {"#message 2 \"x\"\nprint(\"y\");", "room.lgc:1:10: message 2 is never used\n"},
      {"#message 2 \"x\"\nprint(m2);", ""},
      {"#message 2 \"x\"\nprint(2);", ""},
      {"#message 2 \"x\"\nprint(\"x\");", ""},
      {"#message 2 \"x\"\nprint(\"see %m2\");", ""},
      {"#message 2 \"x\"\nprint.v(v30);", ""},  // any message may be the one shown
  };
  for (const auto& [source, text] : cases) {
    BuildErrors errors, warnings;
    // Warnings go to a list of their own and do not fail the compile, so the result must be true
    // in the rows with a warning as well.
    EXPECT_TRUE(logic_compile_text("room.lgc", source, ".", game, kDefaultKey, errors, warnings))
        << source << errors_text(errors);
    EXPECT_EQ(errors_text(warnings), text) << source;
  }
  // Logic 0's messages may be shown by %gN from any logic.
  game.shared_messages = true;
  // The same source gave "never used" in the table above; with shared_messages set it must pass
  // without a warning.
  BuildErrors errors, warnings;
  EXPECT_TRUE(logic_compile_text("room.lgc", "#message 2 \"x\"", ".", game, kDefaultKey, errors, warnings));
  EXPECT_EQ(errors_text(warnings), "");
}

TEST(LogicCompiler, BrokenWordsGiveNoErrorForEachSaidWord) {
  GameFacts game;
  game.words_broken = true;
  BuildErrors errors, warnings;
  EXPECT_FALSE(logic_compile_text("room.lgc", "if (said(\"look\")) v1++;\nfrob(1);", ".", game, kDefaultKey,
                                  errors, warnings));
  EXPECT_EQ(errors_text(errors),
            "room.lgc:2:1: unknown command frob: expected a command of the command table (assignn, print, set.view, ...)\n");
}

TEST(LogicCompiler, TooManyMessagesIsAnError) {
  std::string src;
  for (int n = 0; n < 256; ++n) src += "print(\"m" + std::to_string(n) + "\");\n";
  BuildErrors errors;
  EXPECT_FALSE(compile(src, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 256);
  EXPECT_EQ(errors[0].message, "too many messages: expected at most 255 in one logic");
}
}  // namespace

namespace {
TEST(LogicCompiler, NestingPastTheLimitIsAnError) {
  // 300 brackets around one test are past the limit on nesting. The single error shows that the
  // compiler gives up there and does not complain about the rest of the line.
  const std::string deep = "if (" + std::string(300, '(') + "f1" + std::string(300, ')') + ") {}";
  BuildErrors errors;
  EXPECT_FALSE(compile(deep, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].message.starts_with("syntax error: expected less nesting")) << errors[0].message;
  std::string blocks;
  // 150 nested blocks must still compile, which bounds the limit from below: it may not be lowered
  // so far that this source fails.
  for (int k = 0; k < 150; ++k) blocks += "if (f1) { ";
  blocks += std::string(150, '}');
  errors.clear();
  EXPECT_TRUE(compile(blocks, errors)) << (errors.empty() ? "" : errors[0].message);
}
}  // namespace
