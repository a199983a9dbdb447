// Placeholder: the campaign launch helper replaces this file.
#include "core/File.h"
#include "core/PacketFile.h"
#include "core/VarEzaFile.h"

void File::abandon() { close(); }
void PacketFile::abandon() { close(); }
void VarEzaFile::abandon() { close(); }
