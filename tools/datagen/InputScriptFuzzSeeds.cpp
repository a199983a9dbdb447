// Seeds of the input script reader: a host's and a joiner's way through the multiplayer
// screens, every step kind, and lines it refuses.

#include <string>
#include <vector>

#include "DataFolder.h"
#include "Generators.h"

namespace {

void writeSeed(const std::string& path, const std::string& text) {
  writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

void writeInputScriptFuzzSeeds(const std::string& seeds) {
  const std::string target = seeds + "/InputScript";
  makeFolder(target);
  writeSeed(target + "/host.txt",
            "until screen 1\nclick 320 270\nuntil screen 10\nclick 320 252\nwait 5\n"
            "key Return\nuntil screen 11\nclick 320 432\nwait 3\nclick 320 432\n"
            "until players 2\nclick 500 432\nnote session screen\nquit\n");
  writeSeed(target + "/every.txt", "# all\r\nmove 1 2\nrclick 3 4\ndown 5 6\nup 7 8\n"
                                   "key Left Ctrl\ntext a b\nuntil sessions 1\nwait 0\n");
  writeSeed(target + "/bad.txt", "wait 1\nclick 10\nwait 99999999999\njump\n");
}
