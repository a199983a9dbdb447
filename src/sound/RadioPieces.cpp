/*
 * Copies one packet of a voice or noise file into the radio heap as a checked WAV image, and later
 * returns a message's copies to that heap.
 */
#include "sound/RadioPieces.h"

#include "core/PacketFile.h"
#include "core/UserHeap.h"
#include "sound/renderer/WaveFormat.h"

RadioPieceRead readRadioPiece(PacketFile& file, int32_t packet, UserHeap& heap, RadioPiece& piece) {
  if (packet < 0 || packet >= file.getNumPackets() || file.seekPacket(packet) != 0)
    return RadioPieceRead::missing;
  const int32_t size = file.getPacketSize();
  if (size <= 0)
    return RadioPieceRead::missing;
  auto* data = static_cast<uint8_t*>(heap.malloc(static_cast<uint32_t>(size)));
  if (data == nullptr)
    return RadioPieceRead::noMemory;
  // The renderer ends the program on an image it cannot play: a bad packet is skipped here.
  WaveImageLayout layout;
  // A short read counts as a bad packet too. The buffer goes back here because the piece is filled
  // in only on success.
  if (file.readPacket(packet, data) != size ||
      readWaveImage(data, static_cast<size_t>(size), &layout) != nullptr) {
    heap.free(data);
    return RadioPieceRead::missing;
  }
  piece.data = data;
  piece.size = static_cast<uint32_t>(size);
  return RadioPieceRead::loaded;
}

void freeRadioPieces(RadioData* message) {
  for (int32_t i = 0; i < radioPieceSlots; ++i)
    for (RadioPiece* piece : {&message->pieces[i], &message->leadIns[i]}) {
      // Each slot is reset after its free, so a second call finds nothing left to give back.
      if (piece->data != nullptr && message->heap != nullptr)
        message->heap->free(piece->data);
      *piece = RadioPiece{};
    }
}
