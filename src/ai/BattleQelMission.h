#pragma once
// The battle's answers to the game routines' questions about the mission: its pilot table, the
// parts its scenario holds back, and its game-system values.

#include "qel/QelMission.h"

class Battle;

class BattleQelMission final : public QelMission {
public:
  explicit BattleQelMission(Battle& battle) : battle_(battle) {}

  int32_t pilotCount() override;
  VornRider* pilot(int32_t index) override;
  int32_t createdFlag(int32_t partId) override;
  void createPart(int32_t partId) override;
  float maxWeaponRange() override;
  void callStrike(int32_t type, const vector_3d* point, GameObject* target, bool flag,
                  float delay) override;

private:
  Battle& battle_;
};
