#pragma once
// Registers the type classes of the unit kinds with the appearance type list: vehicles
// (kind 5), infantry (kind 8) and pop-ups (kind 9). The sprite system calls it at its start;
// calling it again changes nothing.

void registerUnitAppearanceKinds();
