#pragma once
// Where the text widgets and title bars find the application's bitmap fonts. Start-up loads
// its table of fonts (rows by colour, columns by size) and hands it over here; before that, and
// after it is taken back, every lookup answers null and the widgets draw no text.
// Main thread only.

#include <cstdint>

class aFont;

inline constexpr int32_t fontRowCount = 10;
inline constexpr int32_t fontColumnCount = 3;

// Rows of the table, by colour.
inline constexpr int32_t fontRowBlack = 0;
inline constexpr int32_t fontRowRed = 1;
inline constexpr int32_t fontRowYellow = 2;
inline constexpr int32_t fontRowGreen = 3;
inline constexpr int32_t fontRowBlue = 4;
inline constexpr int32_t fontRowGrey = 5;
inline constexpr int32_t fontRowWhite = 6;
inline constexpr int32_t fontRowDim = 7;
inline constexpr int32_t fontRowYellowDrop = 8;
inline constexpr int32_t fontRowBlueDrop = 9;

// Columns, by size.
inline constexpr int32_t fontSizePlain = 0;
inline constexpr int32_t fontSizeMedium = 1;
inline constexpr int32_t fontSizeLarge = 2;

// The table start-up fills (`fonts`): its rows are arrays of fontColumnCount pointers. Null
// takes it back. The table itself stays the caller's.
void aUseFontTable(aFont* (*table)[fontColumnCount]);

// The font of that cell, or null without a table, for a cell outside it or an empty cell.
aFont* aTableFont(int32_t row, int32_t column);
