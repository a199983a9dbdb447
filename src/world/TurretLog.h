#pragma once
// The turrets' log line on the error stream: records refused or dropped, shots that land
// without an effect.

// printf-style; the line ends with a newline.
void turretLog(const char* format, ...);
