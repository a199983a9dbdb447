// The jump-jet flame type class: its optional "JetData" block.

#include "core/VarEzaFile.h"
#include "world/EffectObjectTypes.h"
#include "world/Jet.h"

int32_t JetType::init(File* package, uint32_t size) {
  VarEzaFile text;
  const int32_t result = text.open(package, static_cast<int32_t>(size));
  if (result != 0)
    return result;
  return readBlocks(&text);
}

int32_t JetType::readBlocks(VarEzaFile* file) {
  // Cleared first, so a type read again from a text with no block does not keep the ids of the
  // earlier read.
  SoundEffectId = -1;
  SmokeObjectId = -1;
  if (file->seekBlock("JetData") == 0) {
    uint32_t sound = 0, smoke = 0;
    int32_t result = 0;
    // Both keys go into locals, so a failure at the second leaves both fields at -1.
    if ((result = file->readIdULong("SoundEffectId", sound)) != 0 ||
        (result = file->readIdULong("SmokeObjectId", smoke)) != 0)
      return result;
    // Ids are 32-bit words: all ones is "none".
    SoundEffectId = static_cast<int32_t>(sound);
    // 0xFFFFFFFF turns into -1 here, the value Jet::init tests before it makes smoke.
    SmokeObjectId = static_cast<int32_t>(smoke);
  }
  return ObjectType::init(file);
}

BaseObject* JetType::createInstance() { return makeInstance<Jet>(); }

ObjectType* makeJetType() { return new JetType; }
