// tarnwick-tone FILE: writes the interpreter's tone sample (raw 16-bit mono, 44,100 Hz).
#include <cstdio>
#include <vector>

#include "sound/sound.h"

// Generates the sample in memory and writes it to the named file in one call; the exit status is 2
// for wrong usage and 1 when writing fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarnwick-tone FILE\n");
    return 2;
  }
  const std::vector<uint8_t> bytes = tone_generate();
  std::FILE* f = std::fopen(argv[1], "wb");
  bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may first fail to reach the disk at closing.
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "tarnwick-tone: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
