#pragma once
// The pilots' message table "radio.csv": a header line, then one line per message type 0-39,
// each split at commas with empty fields skipped (two commas in a row count as one). Lines may
// end with CR, CR-LF or LF; each is read up to radioTableLineSize - 1 characters.
//
// Columns: name (ignored), priority, seconds (ignored), movie letter, variants, three chances
// in percent, noise flag ("y"), base voice packet, and two more nothing reads. A line that ends
// early leaves the remaining columns at their defaults (RadioMessageInfo's).

#include <cstddef>
#include <cstdint>

#include "sound/PilotRadio.h"

inline constexpr int32_t radioTableLineSize = 512;
inline constexpr const char* radioTableName = "radio";

// Reads the rows after the header into `rows` and answers how many were read (at most
// numRadioMessages); fewer than numRadioMessages means the table is short. Variant counts
// outside 1-3 are clamped (and logged): a row's three chances are all there is.
int32_t readRadioTable(const uint8_t* bytes, size_t size,
                       RadioMessageInfo (&rows)[numRadioMessages]);
