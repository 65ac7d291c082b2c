// Program entry: parses the command line, picks the backend, runs the game.
#include <cstdio>

int main() {
  std::printf("Tarnwick for SDL - Unfinished\n");
  return 0;
}
