// A save killed at any point of its writing: the previous saved game loads unchanged and the
// save listing shows no partial file.

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SystemConfig.h"
#include "campaign/CampaignFileFixture.h"
#include "campaign/LogisticsError.h"
#include "support/FileWriteStops.h"

namespace {

// What the save screen lists: the saved games of the save folder.
std::vector<std::string> listedSaves(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    for (char& c : ext)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (entry.is_regular_file() && ext == ".sav")
      names.push_back(entry.path().filename().string());
  }
  return names;
}

using CampaignKillTest = CampaignFileTest;

TEST_F(CampaignKillTest, ASaveKilledAfterAnyWriteLeavesThePreviousSave) {
  buildCampaign();
  ASSERT_EQ(log.saveCampaign("slot"), 0) << logisticsErrorText();
  const std::string previous = dump();
  // The next save differs: one more pilot.
  ASSERT_EQ(log.roster->addWarrior("lp10", 1), 0);
  const std::string changed = dump();

  // How many writes one save makes.
  testsupport::countFileWrites();
  ASSERT_EQ(log.saveCampaign("probe"), 0);
  const int64_t first = testsupport::fileWritesSoFar();
  ASSERT_EQ(log.saveCampaign("probe"), 0);
  testsupport::stopWatchingFileWrites();
  std::filesystem::remove(savePathOf("probe", ".sav"));
  const int64_t total = testsupport::fileWritesSoFar() - first;
  ASSERT_GT(total, 10);

  // Every early write, a spread through the middle, and every one near the end.
  std::vector<int64_t> stops;
  for (int64_t n = 1; n <= total; ++n)
    if (n <= 8 || n > total - 8 || n % (total / 24 + 1) == 0)
      stops.push_back(n);
  for (int64_t n : stops) {
    SCOPED_TRACE("stopped after write " + std::to_string(n) + " of " + std::to_string(total));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      testsupport::signalAtFileWrite(n, SIGSTOP);
      log.saveCampaign("slot");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);

    EXPECT_EQ(listedSaves(savePath), (std::vector<std::string>{"slot.sav"}));
    ASSERT_EQ(log.loadCampaign("slot", ".sav", 0, 1), 0) << logisticsErrorText();
    EXPECT_EQ(dump(), previous);
    // Back to the changed campaign for the next child.
    ASSERT_EQ(log.roster->addWarrior("lp10", 1), 0);
  }
  // Unhindered, the save goes through.
  EXPECT_EQ(log.saveCampaign("slot"), 0);
  ASSERT_EQ(log.loadCampaign("slot", ".sav", 0, 1), 0) << logisticsErrorText();
  EXPECT_EQ(dump(), changed);
}

} // namespace
