#pragma once
// The save folder (savePath) and its temporary folder (saveTempPath): listing saves by
// extension, and clearing what a writer stopped mid-way (a killed run) left behind.

#include <cstdint>
#include <string>
#include <vector>

// The base names (extension cut off) of the save folder's files ending in `extension`
// (".sav", ".pkk", ".MPK"; letter case ignored), in byte order.
std::vector<std::string> listSaveFolder(const char* extension);

// Removes the temporaries of the campaign file writers: in saveTempPath the profile texts
// "tpak*.ovt", the campaign texts assembled into packet 0 and any "*.partial"; in savePath
// the purchase texts "*.pur" and the atomic writers' "*.partial". Saves themselves are never
// touched. Returns the number of files removed.
int32_t removeSaveLeftovers();
