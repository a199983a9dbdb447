// The session screen's mission: the packet read and shown, the check that every machine has
// it, the map picture, and the players' return after a mission.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppFonts.h"
#include "app/SystemConfig.h"
#include "campaign/PlainName.h"
#include "core/File.h"
#include "frontend/ControllerWidgets.h"
#include "frontend/FrontEndNet.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/RepairPaint.h"
#include "frontend/ReusableDialog.h"
#include "frontend/SessionScreen.h"
#include "frontend/lButton.h"
#include "frontend/lPort.h"
#include "frontend/lScrollTextObject.h"
#include "frontend/lTextObject.h"
#include "gui/aFont.h"

namespace {

// The map square of the background.
constexpr int32_t mapLeft = 244, mapTop = 51, mapRight = 375, mapBottom = 182;
// Palette index written to each pixel of the map square when no picture is loaded.
constexpr uint8_t emptyColour = 16;
constexpr int32_t confirmCloseMs = 1000;
constexpr int32_t descriptionSmallFont = 0;
constexpr int32_t descriptionLargeFont = 2;
constexpr int32_t descriptionColour = 31;

std::string tableString(int32_t number) {
  char text[256] = {};
  repairpaint::tableText(number, text, sizeof text);
  return text;
}

// A picture by its full path (the terrain folder's), null when unreadable.
lPort* loadPicture(const std::string& path) {
  File file;
  if (file.open(path.c_str(), fileModeRead) != 0)
    return nullptr;
  const int32_t size = file.getLength();
  if (size <= 0)
    return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (file.read(bytes.data(), size) != size)
    return nullptr;
  auto* port = new lPort;
  if (port != nullptr && port->initFromArt(bytes.data(), bytes.size()) != 0) {
    delete port;
    return nullptr;
  }
  return port;
}

// Runs when the box for a running check, a missing file or an unreadable packet closes. The result
// is ignored, so any way of closing it drops the mission.
void MPCancelCallback(int32_t) {
  if (sessionScreen != nullptr)
    sessionScreen->cancelMission();
}

// reviewCheck puts this in place of MPCancelCallback once everyone has the file, so the same box
// that could cancel now confirms.
void MPLoadWorkedCallback(int32_t) {
  if (sessionScreen != nullptr)
    sessionScreen->missionConfirmed();
}

} // namespace

// No flag marks a running check: it lasts as long as one listed name has a status other than
// fileNoCheck. Whatever ends a check must therefore reset every listed name.
bool SessionScreen::checking() const {
  return std::any_of(names.begin(), names.begin() + numPlayers, [](const PlayerNameObject* n) {
    return n != nullptr && n->getStatus() != fileNoCheck;
  });
}

// Replaces the whole description with at most one line. A null or empty line leaves the box blank
// but with its font chosen, which loadMission relies on before appending its own lines.
void SessionScreen::drawDescription(bool large, const char* line) {
  if (description == nullptr)
    return;
  description->Clear();
  description->setFontSize(large ? descriptionLargeFont : descriptionSmallFont);
  if (line != nullptr && line[0] != '\0')
    description->PrintWrapped(line, descriptionColour, -1);
  description->ResetPortSize();
  description->PositionScrollTab();
  description->draw();
}

void SessionScreen::cancelMission() {
  loaded = false;
  missionData = SessionMission{};
  missionTime.clear();
  missionPathText.clear();
  setMap(nullptr);
  setTeamPoints(1, 0);
  setTeamPoints(2, 0);
  lastTeam1Points = lastTeam2Points = 0;
  drawDescription(false, nullptr);
  // Covers the whole array, not just the listed names, hence the null test. It also ends a running
  // check, so a file report arriving later changes nothing.
  for (PlayerNameObject* name : names)
    if (name != nullptr)
      name->setStatus(fileNoCheck);
  checkGoodToGo();
}

// Paints into the background's own pixels, so the picture stays until the next call overwrites it.
// A null name, or one that is not a plain base name, fills the square with emptyColour.
void SessionScreen::setMap(const char* name) {
  lPort* background = backgroundArt();
  if (background == nullptr || background->bits() == nullptr)
    return;
  uint8_t* bits = background->bits();
  const int32_t pitch = background->width();
  // Both edges are inclusive, which makes the full square 132 by 132. Clamping them keeps the
  // writes inside a smaller background.
  const int32_t right = std::min(mapRight, background->width() - 1);
  const int32_t bottom = std::min(mapBottom, background->height() - 1);
  // A packet's map without its picture leaves the square empty, as no map does.
  lPort* map = name != nullptr && isPlainBaseName(name)
                   ? loadPicture(terrainPath + name + ".log.tga")
                   : nullptr;
  const int32_t w = right - mapLeft + 1;
  const int32_t h = bottom - mapTop + 1;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Nearest-pixel scaling to the square. With a map 128 wide and w at 132, x = 131 gives 131 *
      // 128 / 132 = 127, the last column; as x stays below w, the index never reaches the map's
      // width.
      uint8_t colour = emptyColour;
      if (map != nullptr && map->bits() != nullptr)
        colour = map->bits()[(y * map->height() / h) * map->width() + x * map->width() / w];
      bits[(mapTop + y) * pitch + mapLeft + x] = colour;
    }
  delete map;
  draw();
}

void SessionScreen::loadMission(const char* name) {
  const bool host = frontEndNet != nullptr && frontEndNet->isHost();
  const std::string base = name != nullptr ? name : "";
  const std::string path = savePath + base + ".mpk";
  SessionMission read;
  // Only the save folder's packet of a plain base name is ever opened.
  if (!isPlainBaseName(base.c_str()) || readSessionMission(path, read) != 0) {
    cancelMission();
    // The text's "%s" is replaced here, never handed to a formatter: the table is data.
    std::string text = tableString(173);
    if (const size_t at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, base);
    showMessage(text);
    if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr)
      box->setCallback(MPCancelCallback);
    return;
  }
  // The packet was read into a local, so the members change only after a complete read. From here
  // on use missionData, as read has been moved from.
  missionData = std::move(read);
  loaded = true;
  missionTime = sessionMissionTime(missionData);
  setTeamPoints(1, missionData.team1Points);
  setTeamPoints(2, missionData.team2Points);
  // A packet without Lock gives back what an earlier locked one took from the host.
  if (host && missionData.lock)
    lockControls(true);
  else if (host && controls)
    controlsOn();
  setMap(missionData.mapFileName.c_str());
  drawDescription(false, nullptr);
  if (description != nullptr) {
    // A line wider than the box wraps; lines past its foot scroll.
    for (const std::string& line : missionData.description)
      description->PrintWrapped(line.empty() ? nullptr : line.c_str(), descriptionColour, -1);
    description->PositionScrollTab();
    description->draw();
  }
  // Only the host asks the other machines. missionPathText is set here too, and missionConfirmed
  // sends nothing while it is empty.
  if (host) {
    missionPathText = path;
    frontEndNet->sendFileInquiry(base.c_str());
    const uint32_t local = static_cast<uint32_t>(frontEndNet->localPlayerId());
    for (int32_t i = 0; i < numPlayers; ++i)
      names[size_t(i)]->setStatus(ids[size_t(i)] == local ? fileFound : fileNotAnswered);
    // The box has to be up with its cancel callback before fileReport runs. With nobody else
    // listed, that call goes straight through reviewCheck, which looks for a showing box and swaps
    // the callback.
    showMessage(tableString(172));
    if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr)
      box->setCallback(MPCancelCallback);
    // Alone on the check (nobody else to ask) it is confirmed at once.
    fileReport(local, true);
  }
  checkGoodToGo();
  draw();
}

bool SessionScreen::fileReport(uint32_t id, bool hasFile) {
  PlayerNameObject* reporter = nameOf(id);
  if (reporter == nullptr) {
    ++dropCounts.unknownReport;
    std::fprintf(stderr, "Session screen: a file report from player %u, who is not listed\n",
                 static_cast<unsigned>(id));
    return false;
  }
  // A report after the check has ended is accepted but ignored. Storing its status would make
  // checking() true again, and reviewCheck would then confirm or refuse the mission a second time.
  if (!checking())
    return true;
  reporter->setStatus(hasFile ? fileFound : fileMissing);
  reviewCheck();
  return true;
}

// Called after each report and after a player is removed, since either can settle the last open
// answer. For statuses found, not answered, missing it keeps waiting; once the second player
// answers, the third is named in the refusal.
void SessionScreen::reviewCheck() {
  if (!checking())
    return;
  const auto listed = names.begin() + numPlayers;
  // One open answer holds back the result even if a file is already known to be missing, so the
  // message can name everyone without it.
  if (std::any_of(names.begin(), listed,
                  [](const PlayerNameObject* n) { return n->getStatus() == fileNotAnswered; }))
    return;
  if (std::any_of(names.begin(), listed,
                  [](const PlayerNameObject* n) { return n->getStatus() == fileMissing; })) {
    // The names are gathered before the statuses are reset, because the reset erases who lacked
    // the file. The mission itself stays loaded until the box's callback cancels it.
    std::string text = tableString(171);
    for (auto it = names.begin(); it != listed; ++it)
      if ((*it)->getStatus() == fileMissing)
        text += std::string((*it)->playerName()) + " ";
    for (auto it = names.begin(); it != listed; ++it)
      (*it)->setStatus(fileNoCheck);
    showMessage(text);
    if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr)
      box->setCallback(MPCancelCallback);
    checkGoodToGo();
    return;
  }
  for (auto it = names.begin(); it != listed; ++it)
    (*it)->setStatus(fileNoCheck);
  if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr && box->IsShowing()) {
    // The box closes itself a moment later and its result confirms the mission.
    box->setCallback(MPLoadWorkedCallback);
    box->setAutoClose(confirmCloseMs, 1);
    box->activate();
  } else {
    missionConfirmed();
  }
  checkGoodToGo();
}

// Reached through the box's callback, or directly from reviewCheck when no box is showing.
void SessionScreen::missionConfirmed() {
  // Undoes the one-second auto-close set by reviewCheck, since the box is shared with other
  // messages.
  if (ReusableDialog* box = controllerWidgets.messageBox; box != nullptr)
    box->setAutoClose(0, 0);
  if (frontEndNet != nullptr && loaded && !missionPathText.empty()) {
    // Recovers the base name from savePath + base + ".mpk": for a base of "m01" the rest is
    // "m01.mpk", and dropping four characters leaves "m01". This needs savePath unchanged since
    // loadMission.
    std::string base = missionPathText.substr(savePath.size());
    if (base.size() > 4)
      base.resize(base.size() - 4);
    frontEndNet->sendLoadMission(base.c_str());
  }
  checkGoodToGo();
  draw();
}

// Returns -1 while any listed player is not ready, or without a network object, and 0 once all
// are. The loop does not stop at the first absent player, so every ready one gets its light.
int32_t SessionScreen::someoneCheckedIn() {
  if (frontEndNet == nullptr)
    return -1;
  bool everyone = true;
  for (int32_t i = 0; i < numPlayers; ++i) {
    const uint32_t id = ids[static_cast<size_t>(i)];
    if (frontEndNet->playerReady(id)) {
      if (playerLights != nullptr)
        playerLights->setPlayerStatus(id, lightPresent);
    } else {
      everyone = false;
    }
  }
  if (!everyone)
    return -1;
  awaitingReturn = false;
  drawDescription(false, nullptr);
  if (frontEndNet->isHost())
    controlsOn();
  draw();
  return 0;
}
