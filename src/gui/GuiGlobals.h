#pragma once
// Start-up's globals that the ports and fonts read: the art package and the art and font
// folders (each a path prefix ending in a folder separator; system.cfg may replace them).

#include <cstddef>

class PacketFile;

inline constexpr size_t guiPathSize = 80;

extern PacketFile* artFile;
extern char artPath[guiPathSize];
extern char fontPath[guiPathSize];
