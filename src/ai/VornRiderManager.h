#pragma once
// A table of pilots (the global warriorManager). Nothing in the game fills it; it is kept for
// tools that want every pilot in one place.

#include <cstdint>

class VornRider;

class VornRiderManager {
public:
  // Room for n pilots, all null; no room is fatal.
  void init(int32_t n);
  // Out-of-range indexes are ignored (set) or answer null (get).
  void set(int32_t i, VornRider* pilot);
  VornRider* get(int32_t i) const;
  int32_t getCount() const { return count; }
  // Destroys and frees every pilot in the table, then the table.
  void destroy();

private:
  int32_t count = 0;
  VornRider** pilots = nullptr;
};

extern VornRiderManager* warriorManager;
