// The checks every received game message passes before its handler runs, and the counts of
// what was dropped. The checks run in a fixed order (row, form and length, sender, where it is
// handled, scenario, ranges), so a message failing several is counted once, under the first.

#include "net/GameDispatcher.h"
#include "net/GameDispatcherRun.h"

#include "net/FileTransferInfo.h"
#include "net/GameMessageTable.h"
#include "net/MultiPlayer.h"
#include "net/MultiPlayerGame.h"

namespace {

// 32 and 33: the drop zones 0-2 of the logistics screen, four slots each.
constexpr int32_t lastZone = 2;
constexpr int32_t lastSlot = 3;

bool isTeam(int32_t team) { return team == 1 || team == 2; }

// The row's form and length, for the types whose codecs live with the update schedule.
GameDrop checkRowForm(const GameMessageRule& rule, const uint8_t* data, uint32_t size) {
  // Reading the header takes two bytes, which dispatch has made sure of before any path leads
  // here.
  const uint16_t header = kzHeader(data);
  // The guaranteed bit must agree with the row in both directions: a guaranteed copy of an
  // unguaranteed type is refused just as the reverse is.
  if ((header & kzReservedBits) != 0 || ((header & kzGuaranteed) != 0) != rule.guaranteed) {
    return GameDrop::Form;
  }
  if (size > kzMessageCapacity || size < rule.length || (rule.fixedLength && size != rule.length)) {
    return GameDrop::Length;
  }
  return GameDrop::None;
}

} // namespace

GameDispatcher::GameDispatcher(MultiPlayer& owner) : owner_(owner) {}

GameDrop GameDispatcher::checkSender(uint32_t sender, const GameMessageRule& rule) const {
  // A negative number means the session layer's sender is not a player known here. This comes
  // first, so such a sender is counted as unknown even where the row would also refuse it for not
  // being the server or host.
  if (owner_.playerNumberOf(sender) < 0) {
    return GameDrop::UnknownSender;
  }
  switch (rule.from) {
  case GameSender::Server:
    if (sender != owner_.serverId) {
      return GameDrop::NotFromServer;
    }
    break;
  case GameSender::Host: {
    // Once the host has left, the server speaks for it.
    const uint32_t host = owner_.hostLeft ? owner_.serverId : owner_.hostId;
    // A host id of 0 matches nobody, not even a sender whose id is 0.
    if (host == 0 || sender != host) {
      return GameDrop::NotFromHost;
    }
    break;
  }
  default:
    break;
  }
  // This asks about the local machine, not the sender: a client that receives a server-only type
  // drops it.
  if (rule.serverOnly && !owner_.server) {
    return GameDrop::NotServer;
  }
  // A scenario that still exists stops taking these messages as soon as its results are being
  // handed over.
  if (rule.needsScenario &&
      (!owner_.game().scenarioExists() || owner_.game().resultsHandoverStarted())) {
    return GameDrop::NoScenario;
  }
  return GameDrop::None;
}

bool GameDispatcher::dispatch(uint32_t sender, const uint8_t* data, uint32_t size) {
  // The type is read from the header, so a shorter message has none and is counted under row 0.
  if (data == nullptr || size < 2) {
    count(0, GameDrop::Length);
    return false;
  }
  const uint16_t type = kzType(data);
  const GameMessageRule& rule = gameMessageRule(type);
  // Such a row ends here before any decoding, so even a malformed message of this type counts as
  // Ignored, not as Form or Length.
  if (rule.from == GameSender::Nobody) {
    count(type, GameDrop::Ignored);
    return false;
  }
  MultiPlayer& mp = owner_;
  MultiPlayerGame& game = mp.game();
  // This can be negative for an unknown sender. It does no harm in ownSlot, because run calls
  // checkSender before the range check and refuses that sender first.
  const int32_t number = mp.playerNumberOf(sender);
  const auto none = [](const auto&) { return GameDrop::None; };
  // A check-in id or commander byte stands for the sender only.
  const auto ownSlot = [number](int32_t slot) {
    return slot == number ? GameDrop::None : GameDrop::NotOwnSlot;
  };
  const auto plainName = [](const std::string& name) {
    std::string base;
    // The base name is thrown away: this only asks whether one can be made. The handler still gets
    // the name as it was sent and has to reduce it again before opening anything.
    return receivedBaseName(name, base) ? GameDrop::None : GameDrop::FileName;
  };

  // Each case gives run a message type, a range check and a handler call. The lambdas may capture
  // locals by reference because run finishes with them before it returns.
  switch (type) {
  case gmChat:
    return run<ChatMessage>(sender, data, size, none,
                            [&](const ChatMessage& m) { mp.handleAppChat(sender, m); });
  case gmPlayerCheckIn:
    return run<PlayerCheckInMessage>(
        sender, data, size, [&](const PlayerCheckInMessage& m) { return ownSlot(m.checkInId); },
        [&](const PlayerCheckInMessage& m) { mp.handleAppPlayerCheckIn(sender, m); });
  case gmPlayerSetup:
    return run<PlayerSetupMessage>(
        sender, data, size,
        [&](const PlayerSetupMessage& m) {
          // One unlisted group is enough to drop the whole message, so the handler never takes
          // over some of the three ids without the others.
          return mp.groupListed(m.allPlayersGroup) && mp.groupListed(m.keshGroup) &&
                         mp.groupListed(m.aurelPactGroup)
                     ? GameDrop::None
                     : GameDrop::UnknownGroup;
        },
        [&](const PlayerSetupMessage& m) { mp.handleAppPlayerSetup(sender, m); });
  case gmPlayerCheckInReceipt:
    return run<CheckInReceiptMessage>(
        sender, data, size, [&](const CheckInReceiptMessage& m) { return ownSlot(m.slot); },
        [&](const CheckInReceiptMessage& m) { mp.handleAppPlayerCheckInReceipt(sender, m); });
  case gmStartPlanning:
    return run<StartPlanningMessage>(sender, data, size, none, [&](const StartPlanningMessage&) {
      mp.handleAppStartPlanning(sender);
    });
  case gmStartScenario:
    return run<StartScenarioMessage>(sender, data, size, none, [&](const StartScenarioMessage& m) {
      mp.handleAppStartScenario(sender, m);
    });
  case gmEndScenario:
    return run<EndScenarioMessage>(
        sender, data, size,
        [](const EndScenarioMessage& m) {
          return m.result != 0 ? GameDrop::None : GameDrop::Range;
        },
        [&](const EndScenarioMessage& m) { mp.handleAppEndScenario(sender, m); });
  case gmDeployForce:
    return run<DeployForceMessage>(
        sender, data, size,
        [](const DeployForceMessage& m) {
          // Three zones of four slots give twelve places: zone 2 with slot 3 is the last one
          // accepted, and zone 3 with slot 0 is refused.
          return m.zone() <= lastZone && m.slot() <= lastSlot ? GameDrop::None : GameDrop::Range;
        },
        [&](const DeployForceMessage& m) { mp.handleAppDeployForce(sender, m); });
  case gmRemoveForce:
    return run<RemoveForceMessage>(
        sender, data, size,
        [](const RemoveForceMessage& m) {
          return m.zone <= lastZone && m.slot <= lastSlot ? GameDrop::None : GameDrop::Range;
        },
        [&](const RemoveForceMessage& m) { mp.handleAppRemoveForce(sender, m); });
  case gmClientKeepAlive:
    return run<ClientKeepAliveMessage>(
        sender, data, size, none,
        [&](const ClientKeepAliveMessage&) { mp.handleAppPlayerUpdate(sender); });
  case gmPrepareScenario:
    return run<PrepareScenarioMessage>(
        sender, data, size, none,
        [&](const PrepareScenarioMessage&) { mp.handleAppPrepareScenario(sender); });
  case gmReadyForBattle:
    return run<ReadyForBattleMessage>(
        sender, data, size, [&](const ReadyForBattleMessage& m) { return ownSlot(m.checkInId); },
        [&](const ReadyForBattleMessage& m) { mp.handleAppReadyForBattle(sender, m); });
  case gmFileInquiry:
    return run<FileInquiryMessage>(
        sender, data, size, [&](const FileInquiryMessage& m) { return plainName(m.name); },
        [&](const FileInquiryMessage& m) { mp.handleAppFileInquiry(sender, m); });
  case gmFileReport:
    return run<FileReportMessage>(sender, data, size, none, [&](const FileReportMessage& m) {
      mp.handleAppFileReport(sender, m);
    });
  case gmLoadMission:
    return run<LoadMissionMessage>(
        sender, data, size, [&](const LoadMissionMessage& m) { return plainName(m.name); },
        [&](const LoadMissionMessage& m) { mp.handleAppLoadMission(sender, m); });
  case gmStart:
    return run<StartMessage>(
        sender, data, size, [&](const StartMessage& m) { return plainName(m.name); },
        [&](const StartMessage& m) { mp.handleAppStart(sender, m); });
  case gmJoinTeam:
    return run<JoinTeamMessage>(
        sender, data, size,
        [&](const JoinTeamMessage& m) {
          // The player being moved is named in the message and need not be the sender, so it gets
          // its own lookup. Testing the team here also means sessionScreenHasSlot is not asked
          // about a team above 2.
          if (mp.playerNumberOf(m.playerId) < 0 || m.team > 2) {
            return GameDrop::Range;
          }
          // Team 0 is the unassigned column, which has no slots of its own.
          const bool slotExists =
              m.team == 0 ? m.slot == 0 : game.sessionScreenHasSlot(m.team, m.slot);
          // Team 0 passes with slot 0 alone; for teams 1 and 2 the session screen decides which
          // slots exist.
          return slotExists ? GameDrop::None : GameDrop::Range;
        },
        [&](const JoinTeamMessage& m) { mp.handleAppJoinTeam(sender, m); });
  case gmSwitchScreen:
    return run<SwitchScreenMessage>(
        sender, data, size,
        [](const SwitchScreenMessage& m) {
          return m.value == 1 ? GameDrop::None : GameDrop::Range;
        },
        [&](const SwitchScreenMessage& m) { mp.handleAppSwitchScreen(sender, m); });
  case gmResourcePoints:
    return run<ResourcePointsMessage>(
        sender, data, size,
        [](const ResourcePointsMessage& m) {
          // Team 0 is refused here, though a join message may name it. Zero points are accepted;
          // only negative ones are out of range.
          return isTeam(m.team) && m.points >= 0 ? GameDrop::None : GameDrop::Range;
        },
        [&](const ResourcePointsMessage& m) { mp.handleAppRPUpdate(sender, m); });
  case gmTechBase:
    return run<TechBaseMessage>(
        sender, data, size,
        [](const TechBaseMessage& m) {
          return isTeam(m.team) && (m.value == 1 || m.value == -1) ? GameDrop::None
                                                                   : GameDrop::Range;
        },
        [&](const TechBaseMessage& m) { mp.handleAppTechbaseChange(sender, m); });
  case gmPlayerReady:
    return run<PlayerReadyMessage>(sender, data, size, none, [&](const PlayerReadyMessage&) {
      mp.handleAppPlayerReady(sender);
    });
  default:
    break;
  }
  // The in-mission families are picked by type range, so they depend on the numbering: a type
  // added between the ends of a range goes to that family's function.
  if (type >= gmPlayerOrder && type <= gmPlayerArtillery) {
    return dispatchOrders(sender, type, data, size);
  }
  if (type >= gmMoverUpdate && type <= gmMoverCriticalHits) {
    return dispatchUnitUpdates(sender, type, data, size);
  }
  // dispatchWorldUpdates treats everything other than weapon hits as world state, so no third type
  // may be let through here.
  if (type == gmWeaponHits || type == gmWorldState) {
    return dispatchWorldUpdates(sender, type, data, size);
  }
  return dispatchUnbuilt(sender, type, data, size);
}

// With no codec to call, checkRowForm takes the place of decode. The row's checks still run first,
// so a message that is too short is counted under Length and only a well-formed one from a
// permitted sender under Ignored.
bool GameDispatcher::dispatchUnbuilt(uint32_t sender, uint16_t type, const uint8_t* data,
                                     uint32_t size) {
  const GameMessageRule& rule = gameMessageRule(type);
  GameDrop reason = checkRowForm(rule, data, size);
  if (reason == GameDrop::None) {
    reason = checkSender(sender, rule);
  }
  count(type, reason == GameDrop::None ? GameDrop::Ignored : reason);
  return false;
}

uint64_t GameDispatcher::drops(uint16_t type, GameDrop reason) const {
  // Types above kzLastType share row 0, the same folding that count uses, so a reader finds them
  // where they were written.
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  // GameDrop::Count, or any larger value, has no column and reads as 0 instead of past the end of
  // the row.
  return column < drops_[row].size() ? drops_[row][column] : 0;
}

// Adds up dropped messages only. Refused words are left out, since the messages that held them
// were handled.
uint64_t GameDispatcher::totalDrops() const {
  uint64_t total = 0;
  for (const auto& row : drops_) {
    for (uint64_t n : row) {
      total += n;
    }
  }
  return total;
}

uint64_t GameDispatcher::handled(uint16_t type) const {
  // Unlike the drop counts, a type past the table is not folded into row 0: no handler can have
  // run for it.
  return type <= kzLastType ? handled_[type] : 0;
}

// Meant to be called while a handler works through its message. run has already raised handled_ by
// then, so one message can count as handled and still add several word drops.
void GameDispatcher::countWordDrop(uint16_t type, GameDrop reason) {
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  if (column < wordDrops_[row].size()) {
    ++wordDrops_[row][column];
  }
}

uint64_t GameDispatcher::wordDrops(uint16_t type, GameDrop reason) const {
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  return column < wordDrops_[row].size() ? wordDrops_[row][column] : 0;
}

// All three tables are cleared together, so that drops, handled messages and refused words cover
// the same span when compared.
void GameDispatcher::clearCounts() {
  drops_ = {};
  handled_ = {};
  wordDrops_ = {};
}

// Each path through the dispatcher calls this at most once per message, which keeps totalDrops
// equal to the number of messages dropped.
void GameDispatcher::count(uint16_t type, GameDrop reason) {
  const size_t row = type <= kzLastType ? type : 0;
  const auto column = static_cast<size_t>(reason);
  if (column < drops_[row].size()) {
    ++drops_[row][column];
  }
}

bool receivedBaseName(std::string_view name, std::string& base) {
  // Clearing first leaves base empty on failure. It also means name must not be a view into base,
  // since its characters are read afterwards.
  base.clear();
  // Both separators count, whatever the local platform uses: "maps\north.v2.fit" leaves
  // "north.v2.fit", and cutting at the last dot then gives "north.v2".
  const size_t separator = name.find_last_of("/\\");
  std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
  const size_t dot = last.find_last_of('.');
  // A dot at the front is not taken as an extension. ".fit" stays whole and is then refused for
  // its leading dot, as is a name ending in a separator, which leaves nothing.
  if (dot != std::string_view::npos && dot > 0) {
    last = last.substr(0, dot);
  }
  if (!IsPlainFileName(last)) {
    return false;
  }
  base.assign(last);
  return true;
}
