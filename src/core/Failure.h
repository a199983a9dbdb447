#pragma once
// The one road for unrecoverable conditions. Fatal and Assert format a single line
// ("%08X - %s" plus any extra text) and hand it to the report sink. The default sink
// writes default.1st, prints the line and ends the program; start-up replaces it with
// the full crash report, and tests replace it with one that throws.

#include <cstdint>

// Room for the code prefix ("XXXXXXXX - ", 11 characters), a 248-character text and the
// terminator: a text of that length must survive whole.
inline constexpr int failureLineSize = 260;
inline constexpr int failureTextLimit = 248;

// Receives the formatted line. May return (the user chose to debug) or not return.
using FailureSink = int (*)(uint32_t code, const char* line);

FailureSink setFailureSink(FailureSink sink);
FailureSink failureSink();

// The sink used until start-up installs the crash report.
int defaultFailureSink(uint32_t code, const char* line);

// Formats the line exactly as Fatal does; exposed for the crash report and tests.
void formatFailureLine(char (&line)[failureLineSize], uint32_t code, const char* text,
                       const char* extra);

int Fatal(uint32_t code, const char* text, const char* extra = nullptr);
int Assert(int32_t condition, uint32_t code, const char* text, const char* extra = nullptr);
int GeneralMsg(const char* text);

// Errors of the heaps go through this hook; it starts out as Fatal.
using ErrorHandlerFunction = int (*)(uint32_t code, const char* text, const char* extra);
extern ErrorHandlerFunction ErrorHandler;
