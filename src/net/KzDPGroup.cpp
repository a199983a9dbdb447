/*
 * Keeps one group's identity, member ids and a copy of its data bytes; adding or removing a player
 * returns 1 when the list changed, otherwise 0.
 */
#include "net/KzDPGroup.h"

#include <algorithm>

KzDPGroup::KzDPGroup(uint32_t id, uint32_t parent, std::string_view shortName,
                     std::string_view longName, uint32_t flags)
    : id(id), parent(parent), shortName(shortName.substr(0, 64)), longName(longName.substr(0, 255)),
      flags(flags) {}

int KzDPGroup::AddPlayer(uint32_t player) {
  if (HasPlayer(player)) {
    return 0;
  }
  members.push_back(player);
  return 1;
}

int KzDPGroup::RemovePlayer(uint32_t player) { return std::erase(members, player) != 0 ? 1 : 0; }

bool KzDPGroup::HasPlayer(uint32_t player) const {
  return std::find(members.begin(), members.end(), player) != members.end();
}

void KzDPGroup::SetGroupData(const uint8_t* bytes, uint32_t count) {
  // Null bytes count as an empty range whatever the count says, which clears the data.
  groupData.assign(bytes, bytes + (bytes != nullptr ? count : 0));
}
