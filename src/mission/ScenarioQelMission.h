#pragma once
// The scenario's answers to the game routines' questions about the mission: its pilot table,
// the parts it holds back, its game-system values, its clock and time limit, the script timers
// (the application's), the objectives and the local side; the scripts' support strikes go
// through the command interface's strike rules.

#include "qel/QelMission.h"

class Scenario;

class ScenarioQelMission final : public QelMission {
public:
  explicit ScenarioQelMission(Scenario& scenario) : scenario_(scenario) {}

  int32_t pilotCount() override;
  VornRider* pilot(int32_t index) override;
  int32_t createdFlag(int32_t partId) override;
  void createPart(int32_t partId) override;
  // A unit woken by a script joins the player's bar as deployed.
  void activateVorn(int32_t partId) override;
  float maxWeaponRange() override;
  float actualTime() override;
  int32_t timeLimit() override;
  int32_t homeTeam() override;
  bool addTimer(int32_t id, int32_t milliseconds) override;
  bool findTimer(int32_t id, int64_t& start, int64_t& length) override;
  void removeTimer(int32_t id) override;
  int64_t tickCount() override;
  int32_t setObjectiveTimer(int32_t index, int32_t milliseconds) override;
  float checkObjectiveTimer(int32_t index) override;
  int32_t setObjectiveStatus(int32_t index, int32_t status) override;
  int32_t checkObjectiveStatus(int32_t index) override;
  int32_t setObjectiveType(int32_t index, int32_t type) override;
  int32_t checkObjectiveType(int32_t index) override;
  void setObjectivePos(int32_t index, const vector_3d& position) override;
  // A script speaks for no commander: the flag asks for the second side's strike.
  void callStrike(int32_t type, const vector_3d* point, GameObject* target, bool flag,
                  float delay) override;

private:
  Scenario& scenario_;
};
