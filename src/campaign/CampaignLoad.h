#pragma once
// What the campaign file loader and the merge of a results file share.

#include <cstdint>
#include <string>

class Logistics;
class PacketFile;
class VarEzaFile;

// savePath + name + extension; when no file has that exact name, a file of the save folder
// whose name matches ignoring case (".MPK" and ".mpk" name the same files).
std::string campaignFilePath(const std::string& name, const std::string& extension);

// Opens packet `packetNum` + 1 of the campaign file as a profile text; 0 or the coded failure
// (`missing`) for a number past the packets or an unreadable packet.
int32_t openProfilePacket(PacketFile& file, uint32_t packetNum, VarEzaFile& profile,
                          const char* missing);

// Opens packet 0 of a campaign file as its text and moves to "General". The texts name what
// failed; 0 or the coded failure.
int32_t openCampaignText(PacketFile& file, const std::string& path, VarEzaFile& text,
                         const char* notValid, const char* noPacket, const char* noText,
                         const char* noGeneral);

// Reads the unsigned count of a list block into `count` when the block exists (0 when it does
// not); a present block without its count, or a count over `limit`, is refused with `missing`.
int32_t readListCount(VarEzaFile& text, const char* block, const char* key, int32_t limit,
                      int32_t& count, const char* missing);

// Reads block "Componant<index>": its master id and count, each required. 0 or the coded
// failure with the block's name.
int32_t readComponentBlock(VarEzaFile& text, int32_t index, uint8_t& masterId, int32_t& count);

// The results of the mission just played, merged into the controller's (fresh) state. `merged`
// is set when a results file was found and taken; a missing file is no failure (nothing was
// played to the end). 0 or the coded failure, with the state then part-merged.
int32_t mergeMissionResults(Logistics& log, bool& merged);

// An ".MPK" mission packet of the save folder into the multiplayer state (which must exist):
// the whole load or, on a coded failure, the state as it was.
int32_t loadMultiplayerCampaign(Logistics& log, const char* name, const char* extension);
