#pragma once
// The play of a network battle once it has started: checkpoints on which every machine must
// agree, the seeded orders a player's machine gives, and the end.
//
// Checkpoints: in every K-th frame in which the server's world-state time came due, the server
// hashes (replicatedHash) right after its updates to the clients and sends "checkpoint N HASH"
// as a chat line, guaranteed and so after that frame's updates. A client's chat hook ends the
// receive pass on that line (what follows waits for the next pass) and the client hashes in
// its next frame, after the unit updates (which replay queued critical hits) and before its
// receive pass. Each machine prints "checkpoint N rhash H"; a machine that becomes server
// numbers its checkpoints on from the last one it saw.
//
// The end: 21 leaves the server with the result it sent; a client hashes after the next frame
// has run its unit updates. Both print "final rhash H result R".

#include <cstdint>
#include <cstdio>

class Scenario;

struct NetPlaySettings {
  // A checkpoint every K-th frame whose world-state time came due.
  int32_t checkpointEvery = 4;
  // The machine stops at this checkpoint (-1: never).
  int32_t quitAt = -1;
  // A seeded order every N frames (0: none), from the machine's own dice.
  int32_t orderEvery = 0;
  uint32_t orderSeed = 1;
};

// Installs the checkpoint hooks around the mission hooks' updateClients and receive and the chat
// handler; removes them again with endNetPlay.
void beginNetPlay(Scenario& scenario, const NetPlaySettings& settings, std::FILE* out);
void endNetPlay();

// Before each frame: a player's seeded order when one is due (frame counts from the start).
void giveSeededOrders(long frame);

// The machine reached its quitting checkpoint.
bool netPlayQuitting();
// The last checkpoint this machine hashed (0: none yet).
int32_t netPlayLastCheckpoint();

// The hash now, with the result the machine holds (the server's own, a client's from 21).
uint64_t netPlayHash();
// The next frame's hash is the final one (a client that has heard 21); printed once.
void requestFinalHash();
bool finalHashPrinted();
// Prints the final line now (the server, right after sending 21).
void printFinalHash();
