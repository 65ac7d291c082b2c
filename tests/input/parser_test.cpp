// parse_line and word_lookup: cleaning, the vocabulary scan, the a/i rule, unknown words,
// and lookups in vocabularies that are cut short or point outside themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "input/parser.h"
#include "parser_words.h"
#include "platform/headless/headless_platform.h"
#include "run/state_json.h"

namespace {

class Parser : public testing::Test {
 protected:
  Parser() { g.vocabulary = words_file(kTestWords); }

  std::vector<uint16_t> numbers() {
    std::vector<uint16_t> out;
    for (int i = 0; i < g.input.parser.word_count; ++i) out.push_back(word_number(g, i));
    return out;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (int i = 0; i < g.input.parser.word_count; ++i) out.emplace_back(word_text(g, i));
    return out;
  }

  HeadlessPlatform platform;
  Game g{platform};
};

TEST(LineClean, SeparatorsBecomeOneSpaceAndIgnoredCharactersGo) {
  const struct {
    const char* line;
    const char* cleaned;
  } cases[] = {
      {"Look, at the TREE!", "Look at the TREE"},
      {"don't", "dont"},
      {"look - tree", "look tree"},
      {"  ,.look((tree))  ", "look tree"},
      {"a;b:c[d]e{f}g?h!i(j)k.l,m n", "a b c d e f g h i j k l m n"},
      {"do`n\"t-x", "dontx"},
      {"' - \" `", ""},
      {"", ""},
      {"l\xE9on 42", "l\xE9on 42"},  // other bytes are kept as typed
  };
  for (const auto& c : cases) {
    char out[64];
    const size_t n = line_clean(c.line, out);
    EXPECT_STREQ(out, c.cleaned) << c.line;
    EXPECT_EQ(n, std::string(c.cleaned).size()) << c.line;
  }
}

// Lines parsed against kTestWords: the word numbers and texts kept, and variable 9.
TEST_F(Parser, LinesToWords) {
  const struct {
    const char* line;
    std::vector<uint16_t> numbers;
    std::vector<std::string> texts;
    uint8_t unknown;  // variable 9 afterwards
  } cases[] = {
      {"look", {10}, {"look"}, 0},
      {"look at the tree", {11, 12}, {"look at", "tree"}, 0},  // the phrase wins over "look"
      {"Look, at the TREE!", {11, 12}, {"Look at", "TREE"}, 0},
      {"look tree", {10, 12}, {"look", "tree"}, 0},
      {"lookout tree", {13, 12}, {"lookout", "tree"}, 0},
      {"LOOK AT", {11}, {"LOOK AT"}, 0},
      {"don't look - at", {40, 11}, {"dont", "look at"}, 0},
      // "look at" does not end at a word boundary in "look atom": "look", then the a/i
      // rule drops the "a" and "tom" is unknown.
      {"look atom", {10, 0}, {"look", "tom"}, 2},
      {"looko", {0}, {"looko"}, 1},  // a prefix of an entry is no match
      // The scan of l's entries stops at the t entries; "tree" shares one character with
      // "the" before it and would match the rest of "lree".
      {"lree", {0}, {"lree"}, 1},
      {"look xyzzy tree", {10, 0}, {"look", "xyzzy"}, 2},
      {"get tree Xyzzy now", {20, 12, 0}, {"get", "tree", "Xyzzy"}, 3},
      {"look 42", {10, 0}, {"look", "42"}, 2},  // not a letter: unknown
      // The a/i rule: a leading a or i with more after it is dropped unless the
      // vocabulary holds the word.
      {"a tree", {12}, {"tree"}, 0},
      {"i look", {10}, {"look"}, 0},
      {"A TREE", {12}, {"TREE"}, 0},
      {"itree", {12}, {"tree"}, 0},
      {"ice", {0}, {"ce"}, 1},
      {"inventory", {30}, {"inventory"}, 0},
      {"look a", {10, 0}, {"look", "a"}, 2},  // a final "a" is looked up like any word
      {"zebra", {50}, {"zebra"}, 0},
      {"zeb", {0}, {"zeb"}, 1},
      {"yak", {0}, {"yak"}, 1},  // no word begins with y
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    g.state.vars[kVarUnknownWord] = 0;
    flag_reset(g.state, kFlagEntered);
    parse_line(g, c.line);
    EXPECT_EQ(numbers(), c.numbers);
    EXPECT_EQ(texts(), c.texts);
    EXPECT_EQ(g.state.vars[kVarUnknownWord], c.unknown);
    EXPECT_TRUE(flag_test(g.state, kFlagEntered));
  }
}

TEST_F(Parser, OnlyTheFirstTenWordsAreLookedUp) {
  parse_line(g, "go go go go go go go go go go xyzzy");
  EXPECT_EQ(numbers(), std::vector<uint16_t>(10, 60));
  EXPECT_EQ(g.state.vars[kVarUnknownWord], 0) << "the eleventh word is not looked at";
  // Only 40 characters of a longer text are parsed.
  parse_line(g, "get get get get get get get get get xyzzy");
  EXPECT_EQ(word_text(g, 9), "xyzz");
  parse_line(g, "look at the tree and the trees beyond it look");
  EXPECT_EQ(g.state.vars[kVarUnknownWord], 3);  // "and"
}

TEST_F(Parser, ALineOfIgnoredWordsLeavesCountAndFlagAlone) {
  parse_line(g, "look tree");
  flag_reset(g.state, kFlagEntered);
  for (const char* line : {"the the", "", " ,; ", "a the"}) {
    parse_line(g, line);
    EXPECT_EQ(g.input.parser.word_count, 2) << line;
    EXPECT_FALSE(flag_test(g.state, kFlagEntered)) << line;
    // The word lists themselves were emptied: nothing of the old line is shown.
    EXPECT_EQ(word_number(g, 0), 0) << line;
    EXPECT_EQ(word_text(g, 0), "") << line;
  }
}

TEST_F(Parser, WordsPastTheParsedOnesReadAsNothing) {
  parse_line(g, "look xyzzy tree");
  for (int n : {-1, 2, 9, 10, 11, 255}) {
    EXPECT_EQ(word_text(g, n), "") << n;
    EXPECT_EQ(word_number(g, n), 0) << n;
  }
  g.input.parser.word_count = 0xFFFF;  // a count no parse can leave
  EXPECT_EQ(word_number(g, 10), 0);
  EXPECT_EQ(word_text(g, 10), "");
}

TEST_F(Parser, ANulEndsTheTextEarly) {
  parse_line(g, std::string_view("look\0tree", 9));
  EXPECT_EQ(numbers(), std::vector<uint16_t>{10});
}

TEST_F(Parser, StateJsonListsTheParsedWords) {
  parse_line(g, "Look at XYZZY");
  const nlohmann::json expected = nlohmann::json::parse(
      R"([{"num": 11, "text": "Look at"}, {"num": 0, "text": "XYZZY"}])");
  EXPECT_EQ(state_json(g)["words"], expected);
  parse_line(g, "l\xE9on");
  EXPECT_EQ(state_json(g)["words"][0]["text"], "l\u00E9on");
}

// The lookups of these lines against a vocabulary.
std::vector<std::pair<uint16_t, size_t>> lookups(std::span<const uint8_t> vocabulary) {
  std::vector<std::pair<uint16_t, size_t>> out;
  for (const char* line : {"look at the tree", "lookout", "inventory", "zebra", "get dont"}) {
    char buf[kParseLineMax + 1];
    line_clean(line, buf);
    size_t pos = 0;
    while (buf[pos] != 0) {
      const uint16_t num = word_lookup(vocabulary, buf, pos);
      out.emplace_back(num, pos);
      if (num == kWordUnknown) break;
    }
  }
  return out;
}

// A vocabulary cut at every length: its lookups must depend only on the bytes it holds.
// Each cut is looked at twice, followed in memory once by the rest of the real file and
// once by those bytes inverted; a scan that read past the cut would answer differently.
TEST(WordLookup, NeverReadsPastTheEndOfTheVocabulary) {
  const std::vector<uint8_t> full = words_file(kTestWords);
  ASSERT_EQ(lookups(full).front().first, 11);
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    std::vector<uint8_t> other = full;
    for (size_t i = cut; i < other.size(); ++i) other[i] = uint8_t(~other[i]);
    EXPECT_EQ(lookups(std::span(full.data(), cut)), lookups(std::span(other.data(), cut)))
        << "cut at " << cut;
  }
}

TEST(WordLookup, MalformedVocabularies) {
  std::vector<uint8_t> v = words_file(kTestWords);
  const uint16_t l_offset = uint16_t(v[2 * ('l' - 'a')] << 8 | v[2 * ('l' - 'a') + 1]);
  auto first = [](std::vector<uint8_t> vocabulary) { return lookups(vocabulary).front(); };

  std::vector<uint8_t> past = v;  // the letter's offset points past the file
  past[2 * ('l' - 'a')] = 0xFF;
  EXPECT_EQ(first(past).first, kWordUnknown);

  std::vector<uint8_t> last = v;  // the offset points at the file's last byte
  last[2 * ('l' - 'a')] = uint8_t((v.size() - 1) >> 8);
  last[2 * ('l' - 'a') + 1] = uint8_t(v.size() - 1);
  EXPECT_EQ(first(last).first, kWordUnknown);

  std::vector<uint8_t> endless = v;  // no character of the letter's entries ends a word
  for (size_t i = l_offset; i < endless.size(); ++i) endless[i] &= 0x7F;
  EXPECT_EQ(first(endless).first, kWordUnknown);

  // An entry whose characters hold NULs must not carry the compare past the input's end:
  // "lo" then two NULs would otherwise match the line "lo" as a whole word.
  std::vector<uint8_t> nul(52, 0);
  nul[2 * ('l' - 'a') + 1] = 52;
  nul.insert(nul.end(), {0, 'l' ^ 0x7F, 'o' ^ 0x7F, 0x7F, 0xFF, 0, 7});
  char buf[8] = "lo";
  size_t pos = 0;
  EXPECT_EQ(word_lookup(nul, buf, pos), kWordUnknown);
  EXPECT_EQ(pos, 0u);

  EXPECT_EQ(first({}).first, kWordUnknown);                 // an empty file
  EXPECT_EQ(first(std::vector<uint8_t>(23, 0)).first, kWordUnknown);  // shorter than its index
}

}  // namespace
