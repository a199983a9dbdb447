/*
 * Defines the art package pointer and the default relative folder prefixes.
 */
#include "gui/GuiGlobals.h"

PacketFile* artFile = nullptr;
char artPath[guiPathSize] = "data\\art\\";
char fontPath[guiPathSize] = "data\\fonts\\";
