// Vocabulary and inventory files back to their sources: sources that compile to the same
// bytes, damaged files refused without reading past their end, the layouts of other tools.
#include <gtest/gtest.h>

#include "compiler/list_sources.h"
#include "decompiler/list_decompile.h"
#include "tools/compiler/build_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ListDecompile, WordsRoundTripThroughTheirSource) {
  BuildErrors errors;
  std::optional<WordList> words =
      words_compile("w", "3: look, examine, look at\n1: anyword\n0: the, a\n200: zebra, apple pie\n", errors);
  ASSERT_TRUE(words);
  const Bytes file = words_file(*words);
  std::optional<std::string> source = words_decompile(file);
  ASSERT_TRUE(source);
  EXPECT_EQ(*source, "0: a, the\n1: anyword\n3: examine, look, look at\n200: apple pie, zebra\n");
  std::optional<WordList> again = words_compile("w", *source, errors);
  ASSERT_TRUE(again) << errors_text(errors);
  EXPECT_EQ(words_file(*again), file);
}

TEST(ListDecompile, DamagedVocabularyIsRefusedNotOverread) {
  const Bytes good = words_file({{"look", 1}, {"lamp", 2}});  // entries at 52..58 and 59..64
  for (size_t cut : {0, 51, 52, 55, 58, 60, 62, 64}) {
    Bytes part(good.begin(), good.begin() + long(cut));
    EXPECT_FALSE(words_decompile(part)) << cut;
  }
  Bytes bad = good;
  bad[2 * ('l' - 'a') + 1] = 0xF0;  // letter offset past the end
  EXPECT_FALSE(words_decompile(bad));
}

TEST(ListDecompile, ObjectsRoundTripThroughTheirSource) {
  // Names that a plain line would lose (a comment, spaces trimmed, quotes taken off, a line
  // break, a control byte) are quoted, with escapes for quotes, backslashes and breaks.
  const Bytes file = object_file({{"brass key", 3}, {"lamp", 255}, {"", 0}, {"#2", 1}, {" a b  ", 2}, {"\"q\"", 4},
                                  {"say \"hi\"", 5}, {"a\\b", 6}, {"two\nlines \\n", 7}, {"bell\x07\r", 8}},
                                 7, "Quill Lamp9");
  std::optional<std::string> source = objects_decompile(file, "Quill Lamp9");
  ASSERT_TRUE(source);
  EXPECT_EQ(*source, "objects 7\nbrass key: 3\nlamp: carried\n: 0\n\"#2\": 1\n\" a b  \": 2\n\"\\\"q\\\"\": 4\n"
                     "say \"hi\": 5\na\\b: 6\n\"two\\nlines \\\\n\": 7\n\"bell\\x07\\x0D\": 8\n");
  BuildErrors errors;
  std::optional<ObjectList> again = objects_compile("o", *source, errors);
  ASSERT_TRUE(again) << errors_text(errors);
  EXPECT_EQ(object_file(again->items, again->object_count, "Quill Lamp9"), file);
  EXPECT_FALSE(objects_decompile({0x50, 0x00, 0x00}, ""));  // 80 bytes of items in a 3-byte file
}

// words.tok as other tools write it: a 00 after the last entry, entries from byte 51 (the
// table's last byte, the low byte of z's offset, doubling as the first shared count).
TEST(ListDecompile, VocabularyLayoutsOfOtherTools) {
  Bytes from51(52, 0);
  from51[1] = 0x33;  // a at 51: shared 0 (byte 51), 'a' with its end bit, word 0
  from51.insert(from51.end(), {0x9E, 0x00, 0x00});
  Bytes from51_tail = from51;
  from51_tail.push_back(0);
  Bytes tail = words_file({{"look", 1}, {"lamp", 2}, {"zebra", 300}});
  tail.push_back(0);
  struct Case {
    Bytes file;
    WordList words;
    WordsLayout layout;
    std::string first_line;
  };
  const Case cases[] = {
      {tail, {{"lamp", 2}, {"look", 1}, {"zebra", 300}}, {52, {0}}, "#layout tail 00\n"},
      {from51, {{"a", 0}}, {51, {}}, "#layout start 51\n"},
      {from51_tail, {{"a", 0}}, {51, {0}}, "#layout start 51 tail 00\n"},
  };
  for (const Case& c : cases) {
    WordsLayout layout;
    std::string problem;
    const std::optional<WordList> words = words_read(c.file, &problem, &layout);
    ASSERT_TRUE(words) << problem;
    EXPECT_EQ(*words, c.words);
    EXPECT_EQ(layout, c.layout);
    EXPECT_EQ(words_file(c.words, c.layout), c.file) << c.first_line;
    const std::optional<std::string> source = words_decompile(c.file);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->substr(0, source->find('\n') + 1), c.first_line);
    BuildErrors errors;
    WordsLayout again;
    const std::optional<WordList> back = words_layout_compile("w", *source, errors, again);
    ASSERT_TRUE(back) << errors_text(errors);
    EXPECT_EQ(words_file(*back, again), c.file) << *source;
  }
  // The table's last byte is the first entry's shared count: z's offset must end in 00.
  EXPECT_THROW(words_file({{"apple", 1}, {"zoo", 2}}, {51, {}}), WriterError);
  BuildErrors errors;
  WordsLayout layout;
  EXPECT_FALSE(words_layout_compile("w", "#layout start 50\n", errors, layout));
  EXPECT_FALSE(words_layout_compile("w", "#layout tail 1FF\n", errors, layout));
  EXPECT_EQ(errors.size(), 2u) << errors_text(errors);
}

TEST(ListDecompile, SharedItemNamesRoundTrip) {
  const std::vector<ItemSpec> items = {{"?", 0}, {"lamp", 3}, {"?", 0}, {"lamp", 4}, {"?", 0}};
  const Bytes shared = object_file(items, 4, "k", true);
  EXPECT_EQ(shared.size(), object_file(items, 4, "k").size() - 2 * 2 - 4 - 1);  // "?" and "lamp" once
  const std::optional<std::string> source = objects_decompile(shared, "k");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->substr(0, 13), "#share-names\n");
  BuildErrors errors;
  const std::optional<ObjectList> back = objects_compile("o", *source, errors);
  ASSERT_TRUE(back) << errors_text(errors);
  EXPECT_TRUE(back->share_names);
  EXPECT_EQ(object_file(back->items, back->object_count, "k", back->share_names), shared);
  EXPECT_EQ(objects_decompile(object_file(items, 4, "k"), "k")->substr(0, 9), "objects 4");
}

}  // namespace
