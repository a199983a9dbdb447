#include "ai/QelWorldFacets.h"

QelDamage* worldQelDamage() { return nullptr; }
