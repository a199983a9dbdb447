// Stand-in for src/ai/VornRider.cpp: the pilot record's operations, as plain as they can be.

#include <cstdlib>
#include <new>

#include "ai/VornRider.h"
#include "world/Mover.h"

// Being noexcept, a failed malloc makes the new expression give null without running the
// constructor; memory from malloc has to go back through free below.
void* VornRider::operator new(size_t size) noexcept { return std::malloc(size); }
void VornRider::operator delete(void* block) { std::free(block); }
VornRider::VornRider() = default;
VornRider::~VornRider() = default;
int32_t VornRider::setTeam(Team* newTeam) {
  team = newTeam;
  return 0;
}
int32_t VornRider::setVehicle(Mover* unit) {
  vehicle = unit;
  return 0;
}
int32_t VornRider::onHomeTeam() { return 0; }
// Decided by the vehicle's local mover index alone: 0 and up gives 1, a negative index or no
// vehicle gives 0.
int32_t VornRider::underHomeCommand() {
  return vehicle != nullptr && vehicle->getLocalMoverIndex() >= 0 ? 1 : 0;
}
// Skills 0 to 3 come from the record; an index outside, such as -1 or 4, gives 0.
float VornRider::getSkill(int32_t skill) {
  return skill >= 0 && skill < 4 ? static_cast<float>(skills[skill]) : 0.0f;
}
void VornRider::addSkillPoints(int32_t, float) {}
void VornRider::countShot() {}
void VornRider::countHit() {}
const char* VornRider::getName() { return name != nullptr ? name : "pilot"; }
void VornRider::countCollision(int32_t) {}
int32_t VornRider::injure(float, int32_t) { return 0; }
void VornRider::eject() {}
int32_t VornRider::radioMessage(int32_t, int32_t) { return 0; }
void VornRider::debugPrint(const char*, int32_t) {}
