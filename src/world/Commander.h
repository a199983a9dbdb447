#pragma once
// A commanding player or computer opponent: its side, its 32 lances and the support strikes
// and camera drones it may still call.

#include <cstdint>

class Mover;
class MoverGroup;
class Team;

inline constexpr int32_t maxCommanderGroups = 32;
inline constexpr int32_t maxCommanders = 6;

// setGroup's answer to a group index outside 0..31 or more than 12 movers.
inline constexpr int32_t badRegroup = static_cast<int32_t>(0xC0DE0001u);

class Commander {
public:
  Commander() = default;
  Commander(const Commander&) = delete;
  Commander& operator=(const Commander&) = delete;
  virtual ~Commander();

  virtual void init();
  virtual void destroy();
  virtual int32_t getId() { return id; }
  virtual void setId(int32_t value) { id = value; }
  virtual Team* getTeam() { return team; }
  virtual void setTeam(Team* value) { team = value; }
  // Null for an index outside 0..31.
  virtual MoverGroup* getGroup(int32_t index);

  // Makes the group hold exactly these movers (a regroup from the interface or a peer): 0, or
  // badRegroup with nothing changed for a bad index or more than 12 movers.
  int32_t setGroup(int32_t groupIndex, int32_t count, Mover** movers, int32_t pointIndex);
  void setLocalMoverId(int32_t value);
  void addToGUI(int32_t flag);
  void setNumSmallStrikes(int32_t value);
  void setNumLargeStrikes(int32_t value);
  void setNumSensorStrikes(int32_t value);
  void setNumCameraDrones(int32_t value);

  int32_t id = -1;
  Team* team = nullptr;
  MoverGroup* groups[maxCommanderGroups] = {};
  int32_t smallStrikes = 0;
  int32_t largeStrikes = 0;
  int32_t sensorStrikes = 0;
  int32_t cameraDrones = 0;

private:
  void redrawStrikes();
};

extern Commander* CommanderTable[maxCommanders];
extern int32_t NumCommanders;
extern Commander* HomeCommander;
