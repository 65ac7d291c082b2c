// The vocabulary and inventory sources: bytes as the writer makes them, and errors with
// their place.
#include <gtest/gtest.h>

#include "compiler/list_sources.h"
#include "tools/compiler/build_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds short texts to the compilers of words.txt and objects.txt. A good text must compile to a
// list that the writer library encodes to the same bytes as the expected one. A bad text goes
// through errors_of, which requires the compiler to fail, and the whole error text is compared, so
// one fault must give exactly one error. Lines and columns count from 1.
TEST(WordsSource, CompilesToTheWritersVocabulary) {
  // The second row shows what is forgiven: comment and blank lines, spaces around numbers and
  // words, capitals, a carriage return, and numbers that do not ascend. 65535 is the highest
  // number, and 0x10 is 16. An empty text is a valid vocabulary without words.
  struct Case {
    const char* text;
    WordList words;
  } cases[] = {
      {"1: look, examine\n2: tree\n", {{"look", 1}, {"examine", 1}, {"tree", 2}}},
      {"# verbs\n\n  10 :  Look At , PICK up\r\n0: the\n", {{"look at", 10}, {"pick up", 10}, {"the", 0}}},
      {"65535: zzz\n0x10: hex\n", {{"zzz", 65535}, {"hex", 16}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    BuildErrors errors;
    std::optional<WordList> got = words_compile("words.txt", c.text, errors);
    ASSERT_TRUE(got) << c.text << errors_text(errors);
    EXPECT_EQ(words_file(*got), words_file(c.words)) << c.text;
    EXPECT_EQ(*got, c.words) << c.text;
  }
}

TEST(WordsSource, ErrorsNameLineAndColumn) {
  // The column is that of the faulty part: in "1: look, 2nd" the 2 stands at 10, and in "1: look,,
  // tree" the second comma at 9, where a word is missing. A doubled space is reported at the start
  // of its phrase. Words are compared after capitals are folded, so LOOK repeats look.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1: look\nlook\n", "words.txt:2:1: expected \"number: word, word, ...\"\n"},
      {"  x1: look\n", "words.txt:1:3: expected a word number (0 to 65535) before ':'\n"},
      {"65536: look\n", "words.txt:1:1: expected a word number (0 to 65535) before ':'\n"},
      {"1: look, 2nd\n", "words.txt:1:10: a word must start with a letter\n"},
      {"1: look,, tree\n", "words.txt:1:9: expected a word\n"},
      {"1: pick  up\n", "words.txt:1:4: a phrase has one space between its words\n"},
      {"1: look, see # looking\n", "words.txt:1:10: a comment in words.txt takes a line of its own, starting with #\n"},
      {"1: look\n2: tree, LOOK\n", "words.txt:2:10: \"look\" is already listed at line 1\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errors_of(words_compile, "words.txt", c.text), c.error) << c.text;
  }
}

TEST(ObjectsSource, CompilesToTheWritersObjectFile) {
  BuildErrors errors;
  // The room follows the last colon, so "note: 12: 0" is an item named "note: 12" in room 0.
  // carried stands for room 255.
  std::optional<ObjectList> got =
      objects_compile("objects.txt", "# items\nobjects 5\nbrass key: 3\nthe lamp: carried\nnote: 12: 0\n?: 0\n", errors);
  ASSERT_TRUE(got) << errors_text(errors);
  const std::vector<ItemSpec> items = {{"brass key", 3}, {"the lamp", 255}, {"note: 12", 0}, {"?", 0}};
  EXPECT_EQ(object_file(got->items, got->object_count, "k"), object_file(items, 5, "k"));

  BuildErrors none;
  // An empty text is valid as well: no items, and 16 animated objects when no "objects N" line
  // gives a count.
  std::optional<ObjectList> empty = objects_compile("objects.txt", "", none);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->object_count, 16);
  EXPECT_TRUE(empty->items.empty());
}

TEST(ObjectsSource, ErrorsNameLineAndColumn) {
  // A room that is missing is reported just after the colon, column 5 for "key:". Text after a
  // valid room gets the same message with a hint about comments added, because # starts a comment
  // only at the beginning of a line.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"key: 256\n", "objects.txt:1:6: expected the item's room (0 to 255, or carried) after ':'\n"},
      {"key:\n", "objects.txt:1:5: expected the item's room (0 to 255, or carried) after ':'\n"},
      {"key: 3  # in the hall\n", "objects.txt:1:6: expected the item's room (0 to 255, or carried) after ':' (a comment takes a line of its own, starting with #)\n"},
      {"key 3\n", "objects.txt:1:1: expected \"name: room\" or \"objects N\"\n"},
      {"objects 0\n", "objects.txt:1:9: expected the number of animated objects (1 to 255), found \"0\"\n"},
      {"objects 4\nobjects 5\n", "objects.txt:2:1: the object count is already given\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errors_of(objects_compile, "objects.txt", c.text), c.error) << c.text;
  }
}

}  // namespace
