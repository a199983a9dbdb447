#pragma once
// The unit layer's type classes, registered with the object system at start-up.

// Walking machines (ObjectTypeNum 2), ground vehicles (3) and infantry (14). Called once at
// start-up, beside registerWorldObjectTypes().
void registerUnitObjectTypes();
