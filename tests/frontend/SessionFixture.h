/*
 * Runs the session screen against a scripted network and a folder of generated art, strings and
 * mission packets. SetUp writes the art and strings, points the global save and terrain paths at
 * that folder and installs the network before it creates and initialises the screen; TearDown
 * deletes the screen first and then puts the globals back. A test sets the network's public
 * fields, writes missions built with missionText, acts on the screen, and reads what the screen
 * sent from the network's log of text lines.
 */
#pragma once
// The session screen on its own: the art it loads, the texts it shows, a save and a terrain
// folder for the mission packets and map pictures, and a network view the test scripts.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "app/AppFonts.h"
#include "app/Strings.h"
#include "app/SystemConfig.h"
#include "core/PacketFile.h"
#include "frontend/MPPlayerLights.h"
#include "frontend/PlayerNameObject.h"
#include "frontend/SessionScreen.h"
#include "gui/GuiInput.h"

namespace sessiontest {

// The session as the screen sees it: players, who is host, team sides and ready flags; every
// message the screen sends is a line of `sent`.
class SessionNet : public fronttest::FakeNet {
public:
  int32_t localPlayerId() override { return static_cast<int32_t>(local); }
  // An unknown id gives nullptr. The pointer belongs to the string in `names`, so it lasts only
  // until that entry is changed or erased.
  const char* playerName(int32_t id) override {
    const auto found = names.find(static_cast<uint32_t>(id));
    return found != names.end() ? found->second.c_str() : nullptr;
  }
  bool isHost() override { return host; }
  std::vector<uint32_t> sessionPlayers() override { return players; }
  // The second number is ignored; only the side is recorded, and nothing is added to `sent`.
  void setPlayerTeam(uint32_t id, int32_t, int32_t team) override { sides[id] = team; }
  // Looks at `sides` alone, without comparing it with `players`. A test that takes a player out of
  // the session must erase the player's side too, or it still counts.
  bool bothTeamsHavePlayers() override {
    const auto on = [this](int32_t team) {
      return std::any_of(sides.begin(), sides.end(),
                         [team](const auto& side) { return side.second == team; });
    };
    return on(1) && on(2);
  }
  bool playerReady(uint32_t id) override { return ready.count(id) != 0; }
  // Changes the ready set only; the message to the others is a separate call, logged as "45".
  void markLocalReady() override { ready.insert(local); }
  // A line starts with the message's number, followed by its arguments separated by spaces: player
  // 30 joining team 2 in slot 0 is "41 30 2 0".
  void sendJoinTeam(uint32_t id, int32_t team, int32_t slot) override {
    log("41 " + std::to_string(id) + " " + std::to_string(team) + " " + std::to_string(slot));
  }
  void sendResourcePoints(int32_t team, int32_t points) override {
    log("43 " + std::to_string(team) + " " + std::to_string(points));
  }
  void sendTechBase(int32_t team, int32_t value) override {
    log("44 " + std::to_string(team) + " " + std::to_string(value));
  }
  void sendLoadMission(const char* name) override { log(std::string("39 ") + name); }
  void sendFileInquiry(const char* name) override { log(std::string("37 ") + name); }
  void sendStart(const char* packet) override { log(std::string("40 ") + packet); }
  void sendSwitchScreen() override { log("42"); }
  void sendPlayerReady() override { log("45"); }
  // Pings are counted apart, so they do not get between the lines of `sent` that a test compares.
  void sendPing() override { ++pings; }
  void leaveSession() override { log("leave"); }
  bool lobbyGame() override { return lobby; }

  void log(const std::string& line) { sent.push_back(line); }
  // Matches the start of a line, so "4" counts each message from 40 to 45, while "41 " counts only
  // the team joins.
  size_t count(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(
        sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }

  bool host = true;
  bool lobby = false;
  uint32_t local = 30;
  // The ids are not in ascending order, and the local player, 30, comes first.
  std::vector<uint32_t> players{30, 10, 20, 40};
  std::map<uint32_t, std::string> names{{10, "Ash"}, {20, "Birch"}, {30, "Cedar"}, {40, "Dogwood"}};
  std::map<uint32_t, int32_t> sides;
  std::set<uint32_t> ready;
  std::vector<std::string> sent;
  int32_t pings = 0;
};

// Packet 0 text of a mission packet.
inline std::string missionText(const std::vector<std::string>& multiplayer,
                               const std::vector<std::string>& points, bool lock = false) {
  // Lines end in CR LF, and an entry belongs to the section header above it. [Lock] has no
  // entries: its presence alone is the setting.
  std::string text = "VAReza\r\n[Multiplayer]\r\n";
  for (const std::string& line : multiplayer)
    text += line + "\r\n";
  text += "[ResourcePoints]\r\n";
  for (const std::string& line : points)
    text += line + "\r\n";
  if (lock)
    text += "[Lock]\r\n";
  return text + "OVTend\r\n";
}

// Entries for missionText's [Multiplayer] section. MapFileName is a bare name without folder or
// extension.
inline const std::vector<std::string> fullMultiplayer = {
    "st LongMissionName=\"Iron Ridge\"", "st LongMapName=\"Ridge Valley\"",
    "st MapFileName=\"ridge\"", "ul MissionTime=754"};

// A packet file of the given packets (raw).
inline void writePacketFile(const std::string& path, const std::vector<std::string>& packets) {
  // A failed ASSERT leaves only this function, so a caller that must stop as well has to wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  PacketFile file;
  ASSERT_EQ(file.create(path.c_str()), 0);
  // The number of packets is reserved before the first one is written; the packets then go in by
  // index from 0.
  ASSERT_EQ(file.reserve(static_cast<int32_t>(packets.size())), 0);
  for (size_t i = 0; i < packets.size(); ++i)
    file.writePacket(static_cast<int32_t>(i), reinterpret_cast<const uint8_t*>(packets[i].data()),
                     static_cast<int32_t>(packets[i].size()), packetRaw);
  file.close();
}

class SessionFixture : public fronttest::FrontendFixture {
protected:
  static void SetUpTestSuite() { loadSampleFonts(); }
  static void TearDownTestSuite() { freeSampleFonts(); }

  void SetUp() override {
    // A fatal failure in the base SetUp would only return from that function; the macro makes this
    // one stop too.
    ASSERT_NO_FATAL_FAILURE(FrontendFixture::SetUp());
    useSampleFonts();
    medWhiteFont = whiteFont;
    writeSessionArt();
    // Each line is an id, a tab and the text. The %s in 173 has to stay, as it takes the file's
    // name.
    folder.writeText("strings.txt", "171\tThe following players don't have the game file: \n"
                                    "172\tChecking for game file on all machines...\n"
                                    "173\tError loading file %s.\n"
                                    "176\tAll other players have disconnected.\n"
                                    "184\tWaiting for all players to return\n"
                                    "895\tNONE\n");
    LoadStringTable((folder.path.string() + "/strings.txt").c_str());
    // The old paths are kept before they are replaced, so TearDown can put them back for the tests
    // that follow.
    savedSave = savePath;
    savedTerrain = terrainPath;
    // The trailing slash is needed: writeMission() appends the file name directly to savePath.
    savePath = folder.path.string() + "/";
    terrainPath = folder.path.string() + "/";
    // The network is in place before the screen is initialised, and it outlives the screen because
    // TearDown deletes the screen first.
    frontEndNet = &net;
    screen = new SessionScreen;
    ASSERT_EQ(screen->init(0, 0, 640, 480), 0);
    screenWindow->addChild(screen);
    sessionScreen = screen;
  }

  void TearDown() override {
    // The screen goes while the network, font, paths and strings it was built with are still
    // there; the base fixture is torn down last.
    deleteSessionScreen();
    frontEndNet = nullptr;
    medWhiteFont = nullptr;
    savePath = savedSave;
    terrainPath = savedTerrain;
    UnloadStringTable();
    FrontendFixture::TearDown();
  }

  void writeSessionArt() {
    std::filesystem::create_directories(folder.path / "logart");
    // Each picture is one flat colour. The first button groups use a different colour per state,
    // for example 40, 41 and 42, so a single pixel tells which picture was drawn.
    const auto art = [this](const std::string& name, int32_t w, int32_t h, uint8_t colour) {
      writeArt("logart/" + name + ".tga", fronttest::tgaFilled(w, h, colour));
    };
    art("ses_bk00", 640, 480, 5);
    for (const char* kind : {"map", "begin"}) {
      art(std::string("ses_bh_") + kind, 94, 19, 40);
      art(std::string("ses_bg_") + kind, 94, 19, 41);
      art(std::string("ses_bn_") + kind, 94, 19, 42);
    }
    for (const char* kind : {"rpup", "rpdn"}) {
      art(std::string("ses_bh_") + kind, 9, 7, 50);
      art(std::string("ses_bg_") + kind, 9, 7, 51);
      art(std::string("ses_bn_") + kind, 9, 7, 52);
    }
    for (const char* kind : {"qy", "kesh"}) {
      art(std::string("ses_bh_") + kind, 39, 14, 60);
      art(std::string("ses_bg_") + kind, 39, 14, 61);
    }
    for (int i = 1; i <= 6; ++i)
      art("ses_p" + std::to_string(i), 18, 14, uint8_t(70 + i));
    art("lsc_p0", 70, 16, 20);
    for (int i = 1; i <= 6; ++i)
      art("lsc_p" + std::to_string(i), 12, 16, uint8_t(20 + i));
    // These names put the state before the kind, and the files go outside logart. The six share
    // colour 90, so a pixel does not tell their states apart.
    for (const char* kind : {"exit", "session"})
      for (const char* state : {"bn_", "bh_", "bg_"})
        writeArt(std::string(state) + kind + ".tga", fronttest::tgaFilled(207, 18, 90));
    art("lsc_ph", 12, 10, 30);
    art("lsc_pg", 12, 10, 31);
    art("lsc_pg1", 12, 10, 32);
  }

  // A mission packet in the save folder.
  void writeMission(const std::string& name, const std::string& text,
                    const std::string& description = "A ridge to hold.\r\nHold it.\r\n") {
    // Packet 0 is the mission text and packet 1 the description.
    writePacketFile(savePath + name + ".mpk", {text, description});
  }

  // Drags a name to the screen point (x, y) and lets it go there.
  void drag(uint32_t id, int32_t x, int32_t y) {
    PlayerNameObject* name = screen->nameOf(id);
    ASSERT_NE(name, nullptr);
    // The press is five pixels inside the name, and the move and release add the same five, so the
    // name's corner and not the mouse ends at (x, y).
    fronttest::deliver(name, aEventLeftDown, name->globalX() + 5, name->globalY() + 5);
    fronttest::deliver(name, aEventMouseMove, x + 5, y + 5);
    fronttest::deliver(name, aEventLeftUp, x + 5, y + 5);
  }

  SessionNet net;
  SessionScreen* screen = nullptr;

private:
  std::string savedSave;
  std::string savedTerrain;
};

} // namespace sessiontest
