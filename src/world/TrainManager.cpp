#include "world/Trains.h"

int32_t startTrains(VarEzaFile*, const std::vector<TrainPart>&, std::string&) { return 0; }
void updateTrains() {}
void endTrains() {}
