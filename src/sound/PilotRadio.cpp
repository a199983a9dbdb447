// A pilot's radio: its files, the registered list and the building of one message.

#include "sound/PilotRadio.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ai/VornRider.h"
#include "app/SystemConfig.h"
#include "core/Failure.h"
#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "sound/RadioList.h"
#include "sound/RadioMovie.h"
#include "sound/RadioPieces.h"
#include "sound/SoundRandom.h"
#include "sound/SoundSystem.h"
#include "world/WorldState.h"

RadioMessageInfo PilotRadio::messageInfo[numRadioMessages];
bool PilotRadio::messageInfoLoaded = false;
bool PilotRadio::radioListGo = false;
UserHeap* PilotRadio::radioHeap = nullptr;
PacketFile* PilotRadio::noiseFile = nullptr;

namespace {

// Every radio made since the last purge. A list that grows: a scenario may hold any number of
// pilots.
std::vector<PilotRadio*>& radioList() {
  static std::vector<PilotRadio*> list;
  return list;
}

// Opens `name` + ".pak" in CDsoundPath into `*file`: 0, or the open error (nothing kept).
int32_t openPacketFile(const std::string& name, PacketFile** file) {
  auto* opened = new PacketFile;
  if (opened == nullptr)
    return static_cast<int32_t>(radioNoPacketFile);
  const std::string path = CDsoundPath + name + ".pak";
  if (const int32_t error = opened->open(path.c_str()); error != 0) {
    delete opened;
    return error;
  }
  *file = opened;
  return 0;
}

// The variant a roll of 0-99 picks from the row's chances; -1 when the chances never pass it.
int32_t variantOf(const RadioMessageInfo& row, int32_t roll) {
  int32_t total = 0;
  for (int32_t v = 0; v < row.variants && v < 3; ++v) {
    total += row.chance[v];
    if (total > roll)
      return v;
  }
  return -1;
}

// Gives back everything a message holds; the record itself too.
void discardMessage(RadioData* message) {
  freeRadioPieces(message);
  closeRadioMovie(message);
  message->heap->free(message);
}

} // namespace

PilotRadio::~PilotRadio() {
  delete voiceFile;
  voiceFile = nullptr;
  if (videoName != nullptr && radioHeap != nullptr)
    radioHeap->free(videoName);
  videoName = nullptr;
  std::vector<PilotRadio*>& list = radioList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int32_t PilotRadio::init(const char* audio, uint32_t, const char* video) {
  if (!radioListGo) {
    radioList().clear();
    radioHeap = new UserHeap;
    radioHeap->init(radioHeapSize, "Radio");
    radioListGo = true;
  }
  if (const int32_t error = openPacketFile(audio != nullptr ? audio : "", &voiceFile); error != 0)
    return error;
  if (video != nullptr && video[0] != '\0') {
    const size_t length = std::strlen(video) + 1;
    videoName = static_cast<char*>(radioHeap->malloc(static_cast<uint32_t>(length)));
    if (videoName != nullptr)
      std::memcpy(videoName, video, length);
  }
  if (noiseFile == nullptr)
    if (const int32_t error = openPacketFile("noise", &noiseFile); error != 0)
      return error;
  if (!messageInfoLoaded && loadMessageInfo() != 0)
    Fatal(0, "Unable to load message info.");
  radioList().push_back(this);
  return 0;
}

int32_t PilotRadio::playMessage(int32_t type) {
  constexpr int32_t refused = static_cast<int32_t>(radioRefused);
  if (type < 0 || type >= numRadioMessages || useSound == 0 || soundSystem == nullptr)
    return refused;
  if (holder == nullptr || !holder->isOn() || holder->getOwner() == nullptr)
    return refused;
  if (radioHeap == nullptr || voiceFile == nullptr)
    return refused;
  VornRider* pilot = holder->getOwner();
  const RadioMessageInfo& row = messageInfo[type];
  if (soundSystem->checkMessage(pilot, row.priority, static_cast<uint32_t>(type)) == 0)
    return refused;

  int32_t variant = 0;
  if (row.variants >= 2) {
    variant = variantOf(row, soundRandomNumber(100));
    if (variant < 0)
      return refused;
    if (row.basePacket + variant == pilot->lastRadioHandle)
      variant = variant + 1 < row.variants ? variant + 1 : 0;
  }

  void* block = radioHeap->malloc(sizeof(RadioData));
  if (block == nullptr)
    return refused;
  auto* message = new (block) RadioData;
  message->packet = row.basePacket + variant;
  message->type = type;
  message->heap = radioHeap;
  message->turn = turn;
  message->priority = row.priority;
  message->pilot = pilot;

  if (row.movieLetter != 'x' && videoName != nullptr)
    openRadioMovie(message, pilot, videoName, row.movieLetter);

  int32_t piece = 0;
  bool failed = false;
  if (row.noise != 0) {
    const int32_t roll = soundRandomNumber(100);
    const int32_t burst = roll < 30 ? radioBurstPacketA : roll < 45 ? radioBurstPacketB : -1;
    if (burst >= 0) {
      const RadioPieceRead read =
          readRadioPiece(*voiceFile, burst, *radioHeap, message->pieces[piece]);
      failed = read == RadioPieceRead::noMemory;
      if (read == RadioPieceRead::loaded)
        ++piece;
    }
  }
  if (!failed) {
    const RadioPieceRead voice =
        readRadioPiece(*voiceFile, message->packet, *radioHeap, message->pieces[piece]);
    failed = voice == RadioPieceRead::noMemory;
    // A message without its line keeps what it has, without the click.
    if (voice == RadioPieceRead::loaded && noiseFile != nullptr)
      failed = readRadioPiece(*noiseFile, radioClickPacket, *radioHeap, message->leadIns[0]) ==
               RadioPieceRead::noMemory;
  }
  if (failed || soundSystem->queueRadioMessage(message) != 0) {
    discardMessage(message);
    return refused;
  }
  return message->packet;
}

void PilotRadio::purgeAll() {
  // Each deletion leaves the list, so take the list first.
  const std::vector<PilotRadio*> radios = radioList();
  for (PilotRadio* radio : radios) {
    // The pilot's Radio outlives this purge: it must not keep pointing at the deleted voice.
    if (radio->holder != nullptr)
      radio->holder->forgetVoice();
    delete radio;
  }
  radioList().clear();
  delete radioHeap;
  radioHeap = nullptr;
  delete noiseFile;
  noiseFile = nullptr;
  radioListGo = false;
  messageInfoLoaded = false;
}

int32_t registeredRadioCount() { return static_cast<int32_t>(radioList().size()); }

RadioVoice* openPilotRadio(const char* audioName, int32_t bufferSize, const char* videoName) {
  // A unique_ptr: the message table's failure may come back as an exception (tests' sink).
  std::unique_ptr<PilotRadio> radio(new PilotRadio);
  if (radio->init(audioName, static_cast<uint32_t>(bufferSize), videoName) != 0)
    return nullptr;
  return radio.release();
}
