// A type packet of arbitrary bytes through the explosion and bullet type readers, and the
// same bytes as a game-system file through the mine rules.

#include "WorldFuzz.h"
#include "world/Bullet.h"
#include "world/Explosion.h"
#include "world/Mines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = world_fuzz::putFile("effect.ovt", data, size);
  try {
    VarEzaFile file;
    if (file.open(path.c_str()) != 0)
      return 0;
    ExplosionType explosion;
    explosion.readBlocks(&file);
    BulletType bullet;
    bullet.readBlocks(&file);
    loadMineGameSystem(&file);
  } catch (const world_fuzz::Raised&) {
  }
  return 0;
}
