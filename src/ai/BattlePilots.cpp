/*
 * Builds a pilot in a fixed sequence: profile file, init, index and brain name, brain compilation,
 * brain instance. The caller's pointer stays null until the last step succeeds; on a failure after
 * its creation the half-built rider is deleted, `what` names the step and a nonzero code is
 * returned.
 */
#include "ai/BattlePilots.h"

#include <vector>

#include "ai/VornRider.h"
#include "core/VarEzaFile.h"
#include "qel/QelEngine.h"

int32_t makeBattlePilot(const std::string& folder, const BattleWarrior& warrior, int32_t index,
                        Pilot*& pilot, std::string& what) {
  const std::string warriors = folder + "/data/missions/warriors/";
  return makePilot({warriors}, warriors, warrior, index, pilot, what);
}

int32_t makePilot(const std::vector<std::string>& profileFolders, const std::string& brainFolder,
                  const BattleWarrior& warrior, int32_t index, Pilot*& pilot, std::string& what) {
  pilot = nullptr;
  auto* rider = new VornRider;
  if (rider == nullptr) {
    what = " No RAM for Warrior ";
    return -1;
  }
  VarEzaFile profile;
  // Stays -1 when the folder list is empty, so that case fails like a file that can't be opened.
  int32_t result = -1;
  for (const std::string& folder : profileFolders)
    if ((result = profile.open((folder + warrior.profile + ".ovt").c_str())) == 0)
      break;
  if (result != 0) {
    delete rider;
    what = " Could not open Warrior Profile File " + warrior.profile;
    return result;
  }
  result = rider->init(&profile);
  profile.close();
  if (result != 0) {
    delete rider;
    what = " Could not load Warrior Profile " + warrior.profile;
    return result;
  }
  rider->setIndex(index);
  rider->setBrainName(warrior.brain.c_str());
  // The compiler lower-cases the name in place and keeps one module per file: pilots sharing a
  // brain share its compiled module, each with an instance of its own.
  std::string brainFile = brainFolder + warrior.brain + ".qel";
  std::vector<char> name(brainFile.begin(), brainFile.end());
  name.push_back('\0');
  int32_t errors = 0;
  const int32_t handle = QELi_preProcess(name.data(), &errors, nullptr, nullptr, 0);
  // Errors may be counted although the handle is valid; -1 is returned then, so that the handle is
  // not taken for a result code.
  if (handle < 0 || errors != 0) {
    delete rider;
    what = " Could not start Warrior Brain " + warrior.brain;
    return handle < 0 ? handle : -1;
  }
  if ((result = rider->setBrain(handle)) != 0) {
    delete rider;
    what = " Could Not Set Brain " + warrior.brain;
    return result;
  }
  rider->setNotMineYet(warrior.notMineYet);
  pilot = rider;
  return 0;
}

void freeBattlePilot(Pilot*& pilot) {
  // A VornRider gets destroy() before its delete; any other pilot is simply deleted, and null
  // falls into that branch, where delete does nothing.
  if (auto* rider = dynamic_cast<VornRider*>(pilot)) {
    rider->destroy();
    delete rider;
  } else {
    delete pilot;
  }
  pilot = nullptr;
}
