#include "ai/QelWorldFacets.h"

QelMissionField* worldQelMissionField() { return nullptr; }
