#pragma once
// What a received session message's own bytes must satisfy before anything reads its fields,
// and the reasons messages are dropped. No peer field is trusted: a message that fails is
// dropped and counted by reason, and nothing of the session changes.

#include <cstdint>

enum class KzDrop {
  Header,          // bit 10 or bits 13-15 set, or the guaranteed bit wrong for the type
  Type,            // type 0, 4 or above 45 (but the network test's 100)
  Length,          // not the exact length of its type
  Field,           // a count or number out of its range
  NotFromHost,     // a player table from someone other than the host
  NotFromServer,   // a new server or ping order from someone other than the server
  UnknownGroup,    // group members of a group this machine does not know
  UnknownPlayer,   // a player id that names no active player, or a sender not listed
  NotOwnId,        // a removal that names someone else
  NoNumber,        // a guaranteed message from a player without a number
  BatchFull,       // a 41st guaranteed message in one pass: it comes again
  TooLarge,        // longer than 512 bytes
  UnknownTransfer, // a file chunk for no transfer of its sender
  FileName,        // a received file's name is not a plain base name
  FileSize,        // a received file over the size cap, or a chunk beyond its size
  FileWrite,       // the received file could not be written
  SystemMessage,   // a system message of the wrong length
  Count,
};

const char* kzDropName(KzDrop reason);

// True when the message may be read; otherwise false with the reason.
bool CheckSessionMessage(const uint8_t* data, uint32_t size, KzDrop& reason);
