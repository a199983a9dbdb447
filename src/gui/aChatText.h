#pragma once
// The text of chat lines: which characters a line may hold, how text that came from another
// machine is made harmless before it reaches the formatted-text renderer, and the plain
// renderer the chat log draws with while no formatted-text renderer is installed.
//
// The renderer's inline codes start with '%' ("%fc3" switches to colour 3), so every '%' of a
// player's name or text is doubled: "%%" is the renderer's literal '%'. Main thread only.

#include <cstddef>
#include <cstdint>

class aPort;

// A chat line holds at most this many characters.
inline constexpr int32_t chatTextLimit = 255;
// Room for a made-safe text: every character doubled, and the 0.
inline constexpr size_t chatSafeSize = 2 * size_t(chatTextLimit) + 1;

// Whether typing accepts the character into a chat line: 32 to 126 and 191 to 253, but not
// '%', the renderer's code character.
bool chatCharacterAllowed(unsigned char c);

// Copies the text (up to its 0, at most chatTextLimit characters) into `safe`, which holds
// chatSafeSize bytes: characters typing refuses are dropped, except '%', which is doubled.
// Null copies as an empty text. Returns the length written.
size_t chatMakeSafe(const char* text, char* safe);

// The plain stand-in for the formatted-text renderer: draws the text with the bitmap fonts of
// the font table (the row is the renderer's colour number: 1 red, 2 yellow, 3 green, 4 blue,
// 5 grey, 6 white; white until a code says otherwise), word-wrapped at `width`, the first line
// at row y of the port. Codes: "%fc" and a digit sets the colour, "%%" is a '%'; any other '%'
// is drawn as it stands. Without a port it only measures. Returns the height the text takes:
// its line count times (white font height + 1); 0 when the table holds no white font.
int32_t chatPlainRender(unsigned char* text, aPort* port, int32_t width, int32_t y);
