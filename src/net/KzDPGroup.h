#pragma once
// A group of players of the session, as the session keeps it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KzDPGroup {
public:
  KzDPGroup(uint32_t id, uint32_t parent, std::string_view shortName, std::string_view longName,
            uint32_t flags);
  virtual ~KzDPGroup() = default;

  // 1 when added, 0 when already a member.
  int AddPlayer(uint32_t player);
  // 1 when removed, 0 when not a member.
  int RemovePlayer(uint32_t player);
  bool HasPlayer(uint32_t player) const;
  void SetGroupData(const uint8_t* bytes, uint32_t count);

  uint32_t id;
  uint32_t parent;
  std::string shortName;
  std::string longName;
  uint32_t flags;
  std::vector<uint8_t> groupData;
  std::vector<uint32_t> members;
};
