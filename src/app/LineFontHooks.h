#pragma once
// The vector font lives in the render layer, above the widgets that print with it (the help
// tag, the start-up sequence window); start-up hands it to them through their hooks.

void installLineFontHooks();
void removeLineFontHooks();
