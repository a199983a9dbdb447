#pragma once
// Registers the animated (kind 2), rotating (kind 6) and building (kind 7) appearance types
// with the appearance type list. Called once at start-up, before any type is asked for.

void registerSceneryAppearanceKinds();
