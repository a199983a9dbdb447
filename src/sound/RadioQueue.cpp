// The pilots' radio queue: eight pending messages, most urgent first, played one after another
// on channel 0 as click, burst and line.

#include <algorithm>

#include "app/SystemConfig.h"
#include "core/UserHeap.h"
#include "mission/TacticalMap.h"
#include "mission/VideoWindow.h"
#include "sound/PilotRadio.h"
#include "sound/RadioMovie.h"
#include "sound/RadioPieces.h"
#include "sound/SoundOutput.h"
#include "sound/SoundSystem.h"

namespace {

// The pieces and the movie go first because both are found through the message, whose own memory
// is returned last. The heap pointer is also read from the message before that.
void freeMessage(RadioData* message) {
  freeRadioPieces(message);
  closeRadioMovie(message);
  if (message->heap != nullptr)
    message->heap->free(message);
}

} // namespace

// Answers 1 when a message may be queued and 0 when it may not. Lower numbers are more urgent: a
// pilot with a priority 1 message waiting is refused a priority 2 one. A waiting message of the
// same type, from whichever pilot, also refuses unless its priority is 0 or 1. The message now
// playing is not considered.
int32_t SoundSystem::checkMessage(VornRider* pilot, uint8_t priority, uint32_t type) {
  for (RadioData* queued : messageQueue) {
    if (queued == nullptr)
      continue;
    if (queued->pilot == pilot && queued->priority < priority)
      return 0;
    if (static_cast<uint32_t>(queued->type) == type && queued->priority > 1)
      return 0;
  }
  return 1;
}

int32_t SoundSystem::queueRadioMessage(RadioData* message) {
  // Runs from the back because removeQueuedMessage closes the gap by moving later entries down,
  // which leaves the lower slots still to be visited in place.
  for (int32_t i = radioQueueSlots - 1; i >= 0; --i)
    if (messageQueue[i] != nullptr && messageQueue[i]->turn == message->turn &&
        messageQueue[i]->packet == message->packet)
      removeQueuedMessage(i);
  // Priority 1 cuts off the message on the air and drops what the same pilot still had waiting.
  if (message->priority == 1) {
    removeCurrentMessage();
    for (int32_t i = radioQueueSlots - 1; i >= 0; --i)
      if (messageQueue[i] != nullptr && messageQueue[i]->pilot == message->pilot)
        removeQueuedMessage(i);
  }
  // Equal priorities keep their order of arrival: with 1, 2, 2, 4 waiting, a new 2 goes to slot 3,
  // ahead of the 4.
  int32_t at = 0;
  while (at < radioQueueSlots && messageQueue[at] != nullptr &&
         messageQueue[at]->priority <= message->priority)
    ++at;
  // All eight waiting messages are at least as urgent. The new one is not stored or freed here, so
  // it remains the caller's.
  if (at == radioQueueSlots)
    return static_cast<int32_t>(radioQueueFull);
  // A full queue gives up its last entry, the least urgent, to make room for the shift below.
  if (messageQueue[radioQueueSlots - 1] != nullptr)
    removeQueuedMessage(radioQueueSlots - 1);
  for (int32_t i = radioQueueSlots - 1; i > at; --i)
    messageQueue[i] = messageQueue[i - 1];
  messageQueue[at] = message;
  ++queueCount;
  return 0;
}

void SoundSystem::removeQueuedMessage(int32_t n) {
  if (n < 0 || n >= radioQueueSlots || messageQueue[n] == nullptr)
    return;
  freeMessage(messageQueue[n]);
  // Held at 0 because purgeRadio clears the count before it removes the entries.
  queueCount = std::max(queueCount - 1, 0);
  for (int32_t i = n; i < radioQueueSlots - 1; ++i)
    messageQueue[i] = messageQueue[i + 1];
  messageQueue[radioQueueSlots - 1] = nullptr;
}

void SoundSystem::removeCurrentMessage() {
  if (currentMessage == nullptr)
    return;
  if (terrainTacticalMap != nullptr && terrainTacticalMap->videoWindow != nullptr)
    terrainTacticalMap->videoWindow->SetStar(nullptr);
  freeMessage(currentMessage);
  currentMessage = nullptr;
  // Channel 0 is left alone when no message owns it: it may be a logistics pilot's speech.
  SoundOutput& output = soundOutput();
  output.destroy(channelResource[radioChannel]);
  channelResource[radioChannel] = nullptr;
  output.stop(radioChannel);
  messageDone = true;
}

// The message changes owner without being freed: slot 0 becomes currentMessage and the rest move
// up. An empty queue leaves currentMessage null.
void SoundSystem::moveFromQueueToPlaying() {
  removeCurrentMessage();
  currentMessage = messageQueue[0];
  for (int32_t i = 0; i < radioQueueSlots - 1; ++i)
    messageQueue[i] = messageQueue[i + 1];
  messageQueue[radioQueueSlots - 1] = nullptr;
  queueCount = std::max(queueCount - 1, 0);
}

namespace {

// Plays `piece` on channel 0 in place of the resource there; false when there is no piece.
bool playRadioPiece(SoundSystem& sound, const RadioPiece* piece) {
  if (piece == nullptr || piece->data == nullptr)
    return false;
  sound.playImage(radioChannel, piece->data, piece->size, sound.radioVolume, false);
  return true;
}

// Past the last slot the answer is null, which playRadioPiece reports as no piece, and that ends
// the message.
const RadioPiece* pieceAt(const RadioPiece* pieces, int32_t index) {
  return index >= 0 && index < radioPieceSlots ? &pieces[index] : nullptr;
}

} // namespace

void SoundSystem::updateRadio() {
  SoundOutput& output = soundOutput();
  // Each pass plays a piece or marks the message done, so the loop ends once the channel
  // plays, the message goes, or the sixteen pieces run out.
  while (currentMessage != nullptr && output.status(radioChannel) != channelPlaying) {
    if (messageDone) {
      removeCurrentMessage();
      break;
    }
    // pieceIndex moves on only after a piece, never after a lead-in, so the order is lead-in 0,
    // piece 0, lead-in 1, piece 1. A lead-in that is absent is passed over; an absent piece marks
    // the message done.
    if (leadInPlayed) {
      leadInPlayed = false;
      if (!playRadioPiece(*this, pieceAt(currentMessage->pieces, pieceIndex)))
        messageDone = true;
      ++pieceIndex;
    } else if (playRadioPiece(*this, pieceAt(currentMessage->leadIns, pieceIndex))) {
      leadInPlayed = true;
    } else {
      if (!playRadioPiece(*this, pieceAt(currentMessage->pieces, pieceIndex)))
        messageDone = true;
      ++pieceIndex;
    }
  }

  // A message removed in the loop above leaves messageDone true, so the next one can start in this
  // same call.
  if (useSound == 0 || queueCount <= 0 || !messageDone)
    return;
  pieceIndex = 0;
  leadInPlayed = false;
  moveFromQueueToPlaying();
  if (currentMessage == nullptr)
    return;
  TacticalMap* panel = radioMapView(false);
  if (panel != nullptr && panel->videoWindow != nullptr && currentMessage->movieWindow != nullptr)
    panel->videoWindow->SetStar(currentMessage->pilot);
  // Without a first lead-in nothing plays yet; the next updateRadio call finds the channel idle
  // and starts piece 0.
  if (playRadioPiece(*this, pieceAt(currentMessage->leadIns, 0)))
    leadInPlayed = true;
  messageDone = false;
  startRadioMovie(currentMessage);
}

void SoundSystem::purgeRadio() {
  queueCount = 0;
  messageDone = true;
  for (int32_t i = radioQueueSlots - 1; i >= 0; --i)
    removeQueuedMessage(i);
  removeCurrentMessage();
  PilotRadio::purgeAll();
}
