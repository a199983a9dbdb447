/*
 * Defines the front end's multiplayer pointers, null until something sets them.
 */
#include "frontend/FrontEndNet.h"

FrontEndNet* frontEndNet = nullptr;
void (*frontEndCancel)() = nullptr;
void (*frontEndChatLine)(aObject*, const char*, int32_t, int32_t) = nullptr;
