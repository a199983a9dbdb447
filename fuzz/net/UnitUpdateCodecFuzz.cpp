// Arbitrary bytes reach the codecs of the server's unit and turret updates, weapon fire and
// critical hits, each checked as CodecRoundTrip.h says.
//
// Input: a selector byte (the type is 25 + selector mod 5), then the message.

#include <cstddef>
#include <cstdint>

#include "CodecRoundTrip.h"
#include "net/KzMessageHeader.h"
#include "net/UnitUpdateMessages.h"

namespace {

Codec codecOf(uint16_t type) {
  switch (type) {
  case gmMoverUpdate:
    return decodeAndEncode<MoverUpdateMessage>;
  case gmTurretUpdate:
    return decodeAndEncode<TurretUpdateMessage>;
  case gmMoverWeaponFire:
    return decodeAndEncode<MoverWeaponFireMessage>;
  case gmTurretWeaponFire:
    return decodeAndEncode<TurretWeaponFireMessage>;
  default:
    return decodeAndEncode<MoverCriticalHitMessage>;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kzMessageCapacity + 1) {
    return 0;
  }
  const auto type = static_cast<uint16_t>(gmMoverUpdate + data[0] % 5);
  checkCodecRoundTrip(type, codecOf(type), data, size);
  return 0;
}
