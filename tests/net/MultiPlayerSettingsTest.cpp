// The update intervals of prefs.cfg and the keys of the multiplayer info file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MultiPlayerPeers.h"
#include "core/VarEzaFile.h"
#include "net/MultiPlayerCodes.h"
#include "net/MultiPlayerSettings.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// Writes small settings texts to a temporary folder, reads them back through readUpdateIntervals,
// readMultiplayerInfo or MultiPlayer::init, and checks the values or the refusal code. The prefs
// tests build their text from prefsWith and allThree, while the info file tests start from one
// complete file made by infoFile and then drop or replace a single key. A VarEzaFile must be
// opened and moved to the Multiplayer block before the info readers get it. The later tests carry
// the values on into a created session, where the intervals are read again from the prefs file.
std::string prefsWith(const std::string& lines) {
  return "VAReza\n[Multiplayer]\n" + lines + "OVTend\n";
}

// Gives the three keys the same value, so one bad value tests the fallback of each interval at
// once.
std::string allThree(const std::string& value) {
  return "f MoverUpdateFrequency=" + value + "\nf TurretUpdateFrequency=" + value +
         "\nf WorldStateUpdateFrequency=" + value + "\n";
}

// Every text is read twice, once as a fast and once as a slow connection. A value that was really
// read gives the same result both times; a fallback shows itself by differing.
TEST(MultiPlayerSettings, IntervalsFallBackToTheConnectionsDefaults) {
  struct Case {
    const char* name;
    const char* text; // nullptr: no file
    UpdateIntervals fast;
    UpdateIntervals slow;
  };
  const UpdateIntervals fastDefault{0.2f, 0.5f, 0.33f};
  const UpdateIntervals slowDefault{0.33f, 1.0f, 0.75f};
  const std::string typical =
      prefsWith("f MoverUpdateFrequency=0.25\nf TurretUpdateFrequency=0.8\nf "
                "WorldStateUpdateFrequency=0.4\n");
  // The fallback works key by key: only the turret interval becomes 0.5 or 1.0, while the other
  // two keep the values read.
  const std::string oneMissing =
      prefsWith("f MoverUpdateFrequency=0.25\nf WorldStateUpdateFrequency=0.4\n");
  // This and the next three texts hold values that are refused: below 0, above 5, or not finite.
  // The texts for 0 and 5 show that both ends of the range are accepted.
  const std::string minusOne = prefsWith(allThree("-1"));
  const std::string fiveHalf = prefsWith(allThree("5.5"));
  const std::string notANumber = prefsWith(allThree("nan"));
  const std::string infinite = prefsWith(allThree("inf"));
  const std::string zero = prefsWith(allThree("0"));
  const std::string five = prefsWith(allThree("5"));
  // The values here are valid but stand in another block, so they must not be picked up.
  const std::string otherBlock = "VAReza\n[Ironvale]\n" + allThree("0.1") + "OVTend\n";
  const std::string garbage = "not a settings file at all";
  // The table keeps pointers into the strings above, so those must stay alive and unchanged while
  // the cases run.
  const Case cases[] = {
      {"missing file", nullptr, fastDefault, slowDefault},
      {"no block", otherBlock.c_str(), fastDefault, slowDefault},
      {"not a settings file", garbage.c_str(), fastDefault, slowDefault},
      {"typical", typical.c_str(), {0.25f, 0.8f, 0.4f}, {0.25f, 0.8f, 0.4f}},
      {"turret key missing", oneMissing.c_str(), {0.25f, 0.5f, 0.4f}, {0.25f, 1.0f, 0.4f}},
      {"-1", minusOne.c_str(), fastDefault, slowDefault},
      {"5.5", fiveHalf.c_str(), fastDefault, slowDefault},
      {"nan", notANumber.c_str(), fastDefault, slowDefault},
      {"inf", infinite.c_str(), fastDefault, slowDefault},
      {"0", zero.c_str(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"5", five.c_str(), {5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}},
  };
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    // No case ever writes absent.cfg, so a null text really does test a path without a file.
    std::string path = (folder.path / "absent.cfg").string();
    if (c.text != nullptr) {
      path = folder.writeText("prefs.cfg", c.text).string();
    }
    for (const bool fast : {true, false}) {
      const UpdateIntervals expected = fast ? c.fast : c.slow;
      const UpdateIntervals read = readUpdateIntervals(path.c_str(), fast);
      EXPECT_FLOAT_EQ(read.mover, expected.mover) << c.name << " fast " << fast;
      EXPECT_FLOAT_EQ(read.turret, expected.turret) << c.name << " fast " << fast;
      EXPECT_FLOAT_EQ(read.worldState, expected.worldState) << c.name << " fast " << fast;
    }
  }
}

// A session created over TCP/IP takes the fast defaults; a lobby game the slow ones.
TEST(MultiPlayerSettings, CreatingASessionReadsTheIntervalsForItsConnection) {
  MultiPlayerPeers peers;
  testsupport::TempFolder folder;
  // The path has to be set before start, which creates the session. The value 7 is over the limit
  // of 5, so the defaults appear and reveal which connection the host assumed.
  peers.prefsPath = folder.writeText("prefs.cfg", prefsWith(allThree("7"))).string();
  ASSERT_TRUE(peers.start(2));
  EXPECT_FLOAT_EQ(peers.host().intervals.mover, 0.2f);
  EXPECT_FLOAT_EQ(peers.host().intervals.turret, 0.5f);
  EXPECT_FLOAT_EQ(peers.host().intervals.worldState, 0.33f);
  // Setting the flag by hand and reading again is enough to switch to the slow defaults; the
  // session itself stays as it is.
  peers.host().lobbyGame = true;
  peers.host().initUpdateFrequencies();
  EXPECT_FLOAT_EQ(peers.host().intervals.mover, 0.33f);
  EXPECT_FLOAT_EQ(peers.host().intervals.turret, 1.0f);
  EXPECT_FLOAT_EQ(peers.host().intervals.worldState, 0.75f);
}

// One key of the info file together with the cases in which its absence is an error.
struct InfoKey {
  const char* key;
  // The marks %s and %c are replaced as plain text by infoFile; this is not a printf format, and
  // %c may become a number of several characters.
  const char* line;
  // The key is required of a server only; a client's file may lack it.
  bool serverOnly;
  // The key is still required when the game starts from a lobby. Keys with false here may then be
  // missing.
  bool lobbyToo;
};

// CheckInId is the exception to the two flags: it may be missing in any role, and the test of
// required keys leaves it out by name.
const InfoKey infoKeys[] = {
    {"Server", "b Server=%s", false, true},
    {"NumPlayers", "l NumPlayers=3", false, false},
    {"CheckInId", "l CheckInId=%c", false, true},
    {"HomeTeam", "l HomeTeam=1", false, true},
    {"MoverUpdateFrequency", "f MoverUpdateFrequency=0.25", true, true},
    {"WorldStateUpdateFrequency", "f WorldStateUpdateFrequency=0.5", true, true},
    {"Protocol", "ul Protocol=1", false, false},
    {"SessionName", "st SessionName=\"Night raid\"", false, false},
    {"PlayerName", "st PlayerName=\"Vance\"", false, false},
};

// The info file with every key except `without`.
std::string infoFile(bool server, int32_t checkInId, const std::string& without,
                     const std::string& longName = "") {
  std::string text = "VAReza\n[Multiplayer]\n";
  for (const InfoKey& key : infoKeys) {
    // This compares text, not pointers, because the right side is a std::string. An empty name
    // matches no key and gives the complete file.
    if (key.key == without) {
      continue;
    }
    std::string line = key.line;
    if (auto at = line.find("%s"); at != std::string::npos) {
      line.replace(at, 2, server ? "true" : "false");
    }
    if (auto at = line.find("%c"); at != std::string::npos) {
      line.replace(at, 2, std::to_string(checkInId));
    }
    // Replaces the whole PlayerName line, so the table's own name does not appear beside the long
    // one.
    if (!longName.empty() && key.key == std::string("PlayerName")) {
      line = "st PlayerName=\"" + longName + "\"";
    }
    text += line + "\n";
  }
  return text + "OVTend\n";
}

// Writes the text, opens it and moves to the block before reading, because readMultiplayerInfo
// takes a file already positioned. The -1 reports that the file or block could not be reached;
// other results come from the reader itself.
int32_t readInfo(const testsupport::TempFolder& folder, const std::string& text, bool lobby,
                 bool packet, MultiplayerInfo& info, std::string& missing) {
  const std::string path = folder.writeText("netgame.ovt", text).string();
  VarEzaFile file;
  if (file.open(path.c_str()) != 0 || file.seekBlock("Multiplayer") != 0) {
    return -1;
  }
  return readMultiplayerInfo(file, lobby, packet, info, missing);
}

TEST(MultiPlayerInfoFile, EachRequiredKeyMissingIsNamed) {
  testsupport::TempFolder folder;
  for (const bool server : {true, false}) {
    for (const bool lobby : {false, true}) {
      for (const InfoKey& key : infoKeys) {
        // Both outputs are new for each combination, so a key named by an earlier failure cannot
        // satisfy a later check.
        MultiplayerInfo info;
        std::string missing;
        const int32_t result =
            readInfo(folder, infoFile(server, 0, key.key), lobby, false, info, missing);
        // For example, MoverUpdateFrequency is required of a server with or without a lobby but
        // never of a client, and NumPlayers is required in both roles but not in a lobby game.
        const bool required = key.key != std::string("CheckInId") && (server || !key.serverOnly) &&
                              (!lobby || key.lobbyToo);
        const std::string label =
            std::string(key.key) + (server ? " server" : " client") + (lobby ? " lobby" : "");
        if (required) {
          EXPECT_EQ(result, mpInfoKeyMissing) << label;
          EXPECT_EQ(missing, key.key) << label;
        } else {
          EXPECT_EQ(result, 0) << label;
          EXPECT_TRUE(missing.empty()) << label;
        }
      }
    }
  }
}

TEST(MultiPlayerInfoFile, CheckInIdDefaultsByRoleAndIgnoredWithAStartupPacket) {
  // The fields given and packet say whether the file has the key and whether a startup packet is
  // present; expectedGiven is what the reader must report about the key.
  struct Case {
    bool server;
    bool given;
    bool packet;
    int32_t expected;
    bool expectedGiven;
  };
  // The file's id is 4, which differs from both defaults, 0 for a server and -1 for a client. With
  // a packet, the last two rows must look exactly as if the key were missing, including the flag.
  const Case cases[] = {
      {true, false, false, 0, false}, {false, false, false, -1, false},
      {true, true, false, 4, true},   {false, true, false, 4, true},
      {true, true, true, 0, false},   {false, true, true, -1, false},
  };
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    MultiplayerInfo info;
    std::string missing;
    const std::string text = infoFile(c.server, 4, c.given ? "" : "CheckInId");
    ASSERT_EQ(readInfo(folder, text, false, c.packet, info, missing), 0);
    EXPECT_EQ(info.checkInId, c.expected) << c.server << c.given << c.packet;
    EXPECT_EQ(info.checkInIdGiven, c.expectedGiven) << c.server << c.given << c.packet;
  }
}

TEST(MultiPlayerInfoFile, ValuesAreReadAndNamesCutTo79) {
  testsupport::TempFolder folder;
  MultiplayerInfo info;
  std::string missing;
  // Well over the limit, so the name has to be shortened; the file is still accepted and the first
  // 79 characters remain.
  const std::string longName(120, 'n');
  ASSERT_EQ(readInfo(folder, infoFile(true, 0, "", longName), false, false, info, missing), 0);
  EXPECT_EQ(info.server, 1);
  EXPECT_EQ(info.numPlayers, 3);
  EXPECT_EQ(info.homeTeam, 1);
  EXPECT_FLOAT_EQ(info.moverFrequency, 0.25f);
  EXPECT_FLOAT_EQ(info.worldStateFrequency, 0.5f);
  EXPECT_EQ(info.protocol, 1u);
  EXPECT_EQ(info.sessionName, "Night raid");
  EXPECT_EQ(info.playerName, std::string(79, 'n'));
}

TEST(MultiPlayerInfoFile, ValuesTheGameCannotUseAreRefusedOrFallBack) {
  // In the complete server file, from is replaced by to. The key is the name expected in missing,
  // which also reports bad values and stays empty on success.
  struct Case {
    const char* from;
    const char* to;
    int32_t expected;
    const char* key;
  };
  // The rows sit on both sides of each limit: 6 players pass and 7 do not, sides are 0 or 1, and a
  // check-in id of -1 passes while -2 and 6 do not. Bad frequencies differ: they are replaced and
  // never cause a refusal.
  const Case cases[] = {
      {"NumPlayers=3", "NumPlayers=0", mpBadInfoValue, "NumPlayers"},
      {"NumPlayers=3", "NumPlayers=7", mpBadInfoValue, "NumPlayers"},
      {"NumPlayers=3", "NumPlayers=6", 0, ""},
      {"HomeTeam=1", "HomeTeam=2", mpBadInfoValue, "HomeTeam"},
      {"HomeTeam=1", "HomeTeam=-1", mpBadInfoValue, "HomeTeam"},
      {"HomeTeam=1", "HomeTeam=0", 0, ""},
      {"CheckInId=0", "CheckInId=6", mpBadInfoValue, "CheckInId"},
      {"CheckInId=0", "CheckInId=-2", mpBadInfoValue, "CheckInId"},
      {"CheckInId=0", "CheckInId=-1", 0, ""},
      {"MoverUpdateFrequency=0.25", "MoverUpdateFrequency=nan", 0, ""},
      {"WorldStateUpdateFrequency=0.5", "WorldStateUpdateFrequency=9", 0, ""},
  };
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    std::string text = infoFile(true, 0, "");
    // The from texts must match the lines in infoKeys exactly. If one is not found, replace throws
    // std::out_of_range, so a change to that table has to be carried over here.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    MultiplayerInfo info;
    std::string missing;
    EXPECT_EQ(readInfo(folder, text, false, false, info, missing), c.expected) << c.to;
    EXPECT_EQ(missing, c.key) << c.to;
    // The frequencies are checked on every accepted row, so the nan and 9 rows prove that a usable
    // number took their place.
    if (c.expected == 0) {
      EXPECT_TRUE(std::isfinite(info.moverFrequency) && info.moverFrequency <= 5.0f) << c.to;
      EXPECT_TRUE(info.worldStateFrequency >= 0.0f && info.worldStateFrequency <= 5.0f) << c.to;
    }
  }
}

// init(info) on the server: a CheckInId other than the host's 0 is refused; an unknown protocol
// is refused; a good file selects TCP/IP and reports that no lobby exists.
TEST(MultiPlayerInfoFile, TheNetworkStartChecksCheckInIdAndProtocol) {
  struct Case {
    bool server;
    int32_t checkInId;
    const char* protocol;
    int32_t expected;
  };
  // kzUnavailable is the good outcome here. A client with id 3 passes because only the host's
  // number is known at this point; the client's own is compared later, at the player setup.
  const Case cases[] = {
      {true, 0, "1", kzUnavailable}, {true, 2, "1", mpBadCheckInId}, {false, 3, "1", kzUnavailable},
      {true, 0, "2", mpBadProtocol}, {true, 0, "99", mpBadProtocol},
  };
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    std::string text = infoFile(c.server, c.checkInId, "");
    // The 10 is the length of "Protocol=1", so the old digit is replaced along with the name.
    text.replace(text.find("Protocol=1"), 10, std::string("Protocol=") + c.protocol);
    const std::string path = folder.writeText("netgame.ovt", text).string();
    NetTestPeers net;
    RecordingGame game;
    MultiPlayer player(game);
    player.init();
    player.attach(net.add());
    VarEzaFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    ASSERT_EQ(file.seekBlock("Multiplayer"), 0);
    EXPECT_EQ(player.init(file), c.expected) << c.server << " " << c.checkInId << " " << c.protocol;
    // Although the call returns a code other than 0, the file's values must have been stored by
    // then.
    if (c.expected == kzUnavailable) {
      EXPECT_EQ(player.sessionManager()->connectionType(), kzConnectionTCP);
      EXPECT_EQ(player.numLANPlayers, 3);
      EXPECT_EQ(player.sessionName, "Night raid");
      EXPECT_EQ(player.checkInId, c.checkInId);
      EXPECT_EQ(player.homeTeam, 1);
      // The frequencies are server keys, so nothing is claimed about a client's intervals.
      if (c.server) {
        EXPECT_FLOAT_EQ(player.intervals.mover, 0.25f);
        EXPECT_FLOAT_EQ(player.intervals.worldState, 0.5f);
      }
    }
  }
}

} // namespace

namespace {

// The sample data's prefs.cfg and info file start a hosted game: the info file's names and
// check-in id carry into the session, prefs.cfg's intervals replace the file's once it exists.
TEST(MultiPlayerInfoFile, TheSampleNetworkStartHostsASession) {
  const std::filesystem::path data = testsupport::sampleDataFolder();
  const UpdateIntervals prefs = readUpdateIntervals((data / "prefs.cfg").string().c_str(), true);
  // These three values differ from the fast defaults 0.2, 0.5 and 0.33, so they must have come
  // from the sample file and not from a fallback.
  EXPECT_FLOAT_EQ(prefs.mover, 0.25f);
  EXPECT_FLOAT_EQ(prefs.turret, 0.6f);
  EXPECT_FLOAT_EQ(prefs.worldState, 0.4f);

  MultiPlayerPeers peers;
  MultiPlayer& host = peers.add();
  // Only stored at this point: the info file is read first, and the prefs file comes into play
  // when the session is created.
  host.prefsPath = (data / "prefs.cfg").string();
  VarEzaFile file;
  ASSERT_EQ(file.open((data / "data/missions/netgame.ovt").string().c_str()), 0);
  ASSERT_EQ(file.seekBlock("Multiplayer"), 0);
  EXPECT_EQ(host.init(file), kzUnavailable); // no lobby: a direct-connect game over TCP/IP
  EXPECT_TRUE(host.server);
  EXPECT_EQ(host.numLANPlayers, 3);
  // The mover interval is 0.2 after the info file and 0.25 after createSession. Checking both
  // fixes the order in which the two files take effect.
  EXPECT_FLOAT_EQ(host.intervals.mover, 0.2f);
  // Null names make the session use those the info file left in the object, which the next two
  // checks confirm.
  ASSERT_EQ(host.createSession(nullptr, nullptr, 6), 0);
  EXPECT_EQ(host.sessionManager()->currentSession()->GetName(), "Ironvale battle");
  EXPECT_EQ(host.sessionManager()->localPlayer()->shortName, "Host");
  EXPECT_EQ(host.checkInId, 0);
  EXPECT_EQ(host.homeGroup, host.aurelPactGroup);
  EXPECT_FLOAT_EQ(host.intervals.mover, 0.25f);
  // The info keys include no turret interval, so this value can only come from the prefs file.
  EXPECT_FLOAT_EQ(host.intervals.turret, 0.6f);
}

} // namespace
