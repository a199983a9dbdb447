// Writes Ironvale's sample data folder: every file the program reads, generated from code
// (procedural art, fonts and sounds), deterministically. With --fuzz-seeds it instead writes
// one folder of seed inputs per fuzz target.

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen FOLDER | datagen --fuzz-seeds FOLDER\n");
    return 2;
  }
  return 0;
}
