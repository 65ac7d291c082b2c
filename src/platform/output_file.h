// Output files (screenshots, state, audio, tool images) that replace their target only
// once they are complete.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

// A file being written. It goes to a temporary file beside the target that output_commit
// moves over the target, so that a failed write leaves the previous file as it was. A
// target that exists and is not a regular file (a device such as /dev/stdout, a pipe) is
// written in place: there is no file to keep, and the node itself is never replaced.
struct OutputFile {
  std::FILE* file = nullptr;
  std::string target;  // the path written in the end (a link's own target)
  std::string temp;    // the temporary file; empty when written in place
  int write_errno = 0;  // why the first failed output_put failed
};

// Starts writing `path`; false (errno says why) when it cannot be. A directory is refused.
bool output_open(OutputFile& out, const std::string& path);
// Writes `n` bytes; false when they could not all be written, the reason kept for commit.
bool output_put(OutputFile& out, const void* data, size_t n);
// Ends the write: flushes and closes the file and, when every write succeeded and `ok`
// is true, moves it over the target. Otherwise the temporary file is removed and the
// target is untouched. False when the target was not written, errno saying why (the
// reason of a failed output_put when there was one).
bool output_commit(OutputFile& out, bool ok = true);
// Writes a whole file through `fill`, which returns false when it could not write.
bool output_write(const std::string& path, const std::function<bool(std::FILE*)>& fill);
