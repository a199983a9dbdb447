#include "ai/QelWorldFacets.h"

QelOrders* worldQelOrders() { return nullptr; }
