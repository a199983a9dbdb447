#include "ai/QelWorldFacets.h"

QelPilots* worldQelPilots() { return nullptr; }
