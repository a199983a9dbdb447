// Infantry frame update and drawing.

#include "units/Zozazudid.h"

int32_t Zozazudid::update() { return 1; }
void Zozazudid::render() {}
int32_t Zozazudid::onScreen() { return 0; }
void Zozazudid::leaveBattlefield() {}
