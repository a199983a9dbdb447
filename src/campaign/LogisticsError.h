#pragma once
// A file of the logistics phase that cannot be read (a unit or pilot profile, an offer, a
// costs or change file, a mission's "Campaign" block, a saved game's packet) is refused with
// a code and the text that says what was missing, never ended with a fatal error: saved games
// come from the player's disk. Readers read into a new record and link it only on success.
// Shipped data failing at the start of logistics may still be reported through Fatal with the
// code and text kept here.

#include <cstdint>

// The code of every refused logistics file; its text names the block or key.
inline constexpr int32_t logisticsBadFile = static_cast<int32_t>(0xCA3E0001u);
// The logistics heap has no room for a record or text.
inline constexpr int32_t logisticsNoMemory = static_cast<int32_t>(0xCA3E0002u);
// A file the reader needs cannot be opened.
inline constexpr int32_t logisticsNoFile = static_cast<int32_t>(0xCA3E0003u);
// An object package packet a unit type needs is missing or unreadable.
inline constexpr int32_t logisticsBadPackage = static_cast<int32_t>(0xBEEF0006u);

// Records the failure (code and text, plus an optional second text appended) and returns
// `code`, so readers can `return logisticsFail(...)`.
int32_t logisticsFail(int32_t code, const char* text, const char* extra = nullptr);
// The last failure's code (0 when none since the last clear) and its text ("" when none).
int32_t logisticsErrorCode();
const char* logisticsErrorText();
void clearLogisticsError();
