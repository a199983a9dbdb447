// The program's entry: the crash reporter's own mode first (the crash hooks run this program
// again to write the report of a crash), then the crash report around the whole run.

#include <string>

#include "app/CrashReport.h"
#include "app/GameLayers.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv) {
  const int reporter = runCrashReporterIfAsked(argc, argv);
  if (reporter >= 0)
    return reporter;
  InitCrashReport();
  registerGameLayers();

  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      commandLine += ' ';
    commandLine += argv[i];
  }
  const int result = RealWinMain(commandLine.c_str());
  FatalShutDown();
  return result;
}
