#pragma once
// Texts the walking machines, vehicles and component entries share: descriptions from the
// objects folder's "desc.ovt", class names from the string table, and cut profile strings.

#include <cstdint>

class VarEzaFile;

inline constexpr int32_t descriptionTextLimit = 1023;

// Block "Desc<index>" of desc.ovt as a heap text "%fc4" + text in `out` (left null when the
// block is missing). 0, or the coded failure (the file cannot be opened or the string read).
int32_t loadLogDescription(int32_t index, char** out);

// The string table's text number languageOffset + `number`, on the logistics heap (null
// without room).
char* loadLogTableText(int32_t number);
// The string table's text `number` (no language offset), on the logistics heap.
char* loadLogTableTextRaw(int32_t number);

// A string key cut to `limit` characters into `buffer` (limit + 1 bytes): 0, or the reader's
// code when the key is missing.
int32_t readCutString(VarEzaFile* file, const char* key, char* buffer, int32_t limit);

// The object package of the objects folder holds a packet for the type number: opens it and
// reads the block's eight internal-structure values. 0; logisticsNoFile when the package
// cannot be opened; logisticsBadPackage when the packet is missing or unreadable.
int32_t readInternalMaxima(uint32_t chassis, uint8_t (*maxima)[2], int32_t locations);
// 0 when the object package opens, else logisticsNoFile.
int32_t checkObjectPackage();
