// Output files: written beside the target and moved over it only when complete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/output_file.h"
#include "support/temp_dir.h"

namespace {
bool fill_with(std::FILE* f, const char* text) { return std::fputs(text, f) >= 0; }

std::string text_of(const TempDir& dir, const std::string& name) {
  std::vector<uint8_t> b = dir.read(name);
  return std::string(b.begin(), b.end());
}

TEST(OutputFile, ReplacesTheTargetOnlyWhenTheWriteSucceeded) {
  TempDir dir;
  ASSERT_TRUE(dir.write("out", std::string("old")));
  EXPECT_FALSE(output_write(dir.file("out"), [](std::FILE* f) { return fill_with(f, "half") && false; }));
  EXPECT_EQ(text_of(dir, "out"), "old");
  EXPECT_TRUE(output_write(dir.file("out"), [](std::FILE* f) { return fill_with(f, "new"); }));
  EXPECT_EQ(text_of(dir, "out"), "new");
  EXPECT_TRUE(output_write(dir.file("fresh"), [](std::FILE* f) { return fill_with(f, "x"); }));
  EXPECT_EQ(text_of(dir, "fresh"), "x");
}

// Through a link the file it names is replaced and the link stays; a replaced file keeps
// its mode; a directory is refused and left alone.
TEST(OutputFile, KeepsLinksModesAndDirectories) {
  TempDir dir;
  ASSERT_TRUE(dir.write("real", std::string("old")));
  ASSERT_EQ(::chmod(dir.file("real").c_str(), 0640), 0);
  ASSERT_EQ(::symlink(dir.file("real").c_str(), dir.file("link").c_str()), 0);
  EXPECT_TRUE(output_write(dir.file("link"), [](std::FILE* f) { return fill_with(f, "new"); }));
  struct stat st {};
  ASSERT_EQ(::lstat(dir.file("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(text_of(dir, "real"), "new");
  ASSERT_EQ(::stat(dir.file("real").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  OutputFile out;
  EXPECT_FALSE(output_open(out, dir.file("sub")));
  EXPECT_EQ(errno, EISDIR);
  ASSERT_EQ(::stat(dir.file("sub").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  dir.remove("link");
}
}  // namespace
