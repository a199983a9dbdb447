#pragma once
// The way from the main menu into a multiplayer game: the connect screen chooses the
// connection, the LAN screen hosts or joins a session, and the ready room lists the players
// until the host moves everyone to the session screen. The network work goes through
// frontEndNet. Only TCP/IP exists: the modem, serial-cable and outside-service buttons stay
// gray, and their routines stay wired for screen files that name them.

#include <cstdint>
#include <string>

class aObject;
struct aEvent;

// Element roles of the screen files.
inline constexpr int32_t connectModemButton = 2;
inline constexpr int32_t connectSerialButton = 3;
inline constexpr int32_t connectLanButton = 4;
inline constexpr int32_t connectServiceButton = 5;
inline constexpr int32_t lanSessionList = 2;
inline constexpr int32_t lanPlayerList = 3;
inline constexpr int32_t lanPlayerName = 4;
inline constexpr int32_t lanJoinButton = 6;
inline constexpr int32_t lanGameName = 10;
inline constexpr int32_t lanMaxPlayers = 11;
inline constexpr int32_t modemPlayerName = 4;
inline constexpr int32_t modemPhoneNumber = 5;
inline constexpr int32_t modemList = 10;
inline constexpr int32_t serialHostButton = 2;
inline constexpr int32_t serialJoinButton = 3;
inline constexpr int32_t serialPlayerName = 4;
inline constexpr int32_t serialPortField = 5;
inline constexpr int32_t readyRoomGoButton = 2;
inline constexpr int32_t readyRoomPlayerList = 3;

// The refresh timer of the LAN screen and of the ready room's player list.
inline constexpr int16_t connectRefreshTimer = 0;
inline constexpr int32_t connectRefreshPeriod = 2000;

// The players right after joining (the ready room's refresh count, numReadyRoomTimerTicks,
// is the controller's: campaign/Logistics.h).
extern int32_t NumLANPlayers;

// The connect screen's buttons.
void ConnectScreen();
void ShowModemScreen();
void ShowSerialScreen();
void ShowLANScreen();
void ShowInternet();
void DoTheIPXThang();
void DoTheTCPThang();
void DoExitToMplayer();
void ShowMultiPlayer();
// The LAN, modem and serial screens and the ready room.
void CancelToConnect();
void CancelToLAN();
void HostGame();
void JoinGame();
void CreateSession();
void GO();
void GOCallback();
void AllGoneCallback(int32_t result);
void Leave();
void WaitForCall();
void GetNumber();
void Dial();
void CancelDial();
void CreateSerialSession();
void SerialJoinButtonPressed();
void ResetReadyRoom();

// Event routines the controller installs on these screens and their lists.
void LanScreenHandleEvent(aObject* screen, aEvent* event);
void PlayerListHandleEvent(aObject* list, aEvent* event);
void ReadyRoomPlayerListHandleEvent(aObject* list, aEvent* event);

// The name a player field starts with: the login name, else "Player", cut to `limit` - 1
// characters and kept to the field's printable class.
const char* defaultPlayerName(int32_t limit);
// The fields, lists and routines of the connect screens once their screen files are read: 0,
// or the coded failure of a screen file whose elements do not have the roles above.
int32_t setUpConnectScreens();
// String-table text `number` read without the language offset.
std::string plainText(int32_t number);
// Shows and activates the session screen for GO (0, or non-zero to stay in the ready room);
// filled by the session screen's code. Null: GO only locks the session.
extern int32_t (*connectShowSessionScreen)();
