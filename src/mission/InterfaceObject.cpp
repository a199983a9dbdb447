#include "mission/InterfaceObject.h"

InterfaceObject* theInterface = nullptr;
