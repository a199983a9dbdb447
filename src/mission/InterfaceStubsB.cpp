// Placeholder definitions until the order parser and the strikes land; deleted by them.
#include "mission/InterfaceObject.h"
#include "mission/Parser.h"

Parser::~Parser() = default;
void Parser::init() {}
// Returns 0 and stores nothing, in line with GetSubject and isSubject below, which answer 0 for
// every argument.
int32_t Parser::AddSubject(int32_t) { return 0; }
int32_t Parser::AddSubject(MoverGroup*) { return 0; }
void Parser::RemoveSubject(int32_t) {}
void Parser::RemoveSubject(MoverGroup*) {}
void Parser::ClearSubjects() {}
int32_t Parser::GetSubject(int32_t) const { return 0; }
int32_t Parser::isSubject(int32_t) const { return 0; }
int32_t Parser::isSubject(MoverGroup*) const { return 0; }
// The one call here that answers -1 rather than 0; the place and the number passed are dropped.
int32_t Parser::AddObjectLoc(const vector_3d&, int32_t) { return -1; }
void Parser::PatrolUp() {}
void Parser::TraverseUp() {}
void Parser::ClearMovePath() {}
int32_t Parser::SendTacOrder(TacticalOrder, int32_t) { return 0; }
void SortMoverList(int32_t, Mover**, const vector_3d&) {}
int32_t CompareDistance(float, float) { return 0; }
// The request ends here: callSupportStrike is not reached, so no artillery is called and no
// refusal sounds.
void InterfaceObject::CallStrike(int32_t, const vector_3d*, GameObject*, int32_t, int32_t, float) {}
