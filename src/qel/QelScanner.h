#pragma once
// The Qel scanner: reads a module's main source file line by line, follows include directives,
// skips comments, obeys the language directives and hands the parser one token at a time.
// All state is global: one compilation at a time, on the main thread.
//
// What the parser reads after getToken(): curToken; tokenString (the characters as read; for a
// string literal without its quotes); wordString (the lower-cased word, after a word token);
// curLiteral (after a number or string token); lineNumber and FileNumber (the place of the
// source being read, SourceFiles[FileNumber] its path).

#include <cstdint>

#include "qel/QelSource.h"
#include "qel/QelToken.h"

inline constexpr int32_t maxTokenStringSize = 2048; // tokenString, wordString, literal text
inline constexpr int32_t maxSourceLineSize = 2048;  // sourceBuffer; lines hold 2047 characters
inline constexpr int32_t maxSourcePathSize = 256;   // one entry of SourceFiles, with terminator
inline constexpr int32_t maxSourceFiles =
    256; // source files of one module (a file number is a byte)
inline constexpr int32_t maxOpenSourceFiles = 6; // the main file and 5 nested includes
inline constexpr int32_t maxIncludeNameLength = 127;
inline constexpr int32_t maxDirectiveNameLength = 31;
inline constexpr int32_t maxLiteralDigits = 20;
inline constexpr int32_t maxLiteralExponent = 20;
inline constexpr char endOfSourceChar = 127;

// Results of openSourceFile.
inline constexpr int32_t sourceNullPath = -1;
inline constexpr int32_t sourceTooDeep = -2;
inline constexpr int32_t sourceCannotOpen = -3;

enum CharCodeType : uint8_t {
  charLetter = 0,
  charDigit = 1,
  charQuote = 2,
  charSpecial = 3,
  charEndOfFile = 4,
};

enum LiteralType : int32_t {
  literalInteger = 0,
  literalReal = 1,
  literalString = 2,
};

struct Literal {
  LiteralType type;
  int32_t integer;
  float real;
  char string[maxTokenStringSize];
};

// One file of the include stack.
struct _SourceFile {
  char path[maxSourcePathSize];
  uint8_t fileNumber;
  QelSourceReader* file; // owned by the stack
  int32_t lineNumber;    // the line reached in this file while a file it includes is read
};

extern CharCodeType charTable[256];

extern char curChar; // 127 at the end of the source
extern TokenCodeType curToken;
extern char tokenString[maxTokenStringSize];
extern char wordString[maxTokenStringSize];
extern Literal curLiteral;

extern char sourceBuffer[maxSourceLineSize];
extern char* bufferp;               // next character of sourceBuffer
extern int32_t bufferOffset;        // column counter
extern QelSourceReader* sourceFile; // the file being read, null when none is open
extern int32_t lineNumber;
extern int32_t FileNumber;
extern char SourceFiles[maxSourceFiles][maxSourcePathSize];
extern int32_t NumSourceFiles;
extern _SourceFile openFiles[maxOpenSourceFiles];
extern int32_t NumOpenFiles;

// Directive switches (the parser drops calls that a switch disables).
extern int32_t AssertEnabled;
extern int32_t PrintEnabled;
extern int32_t StringFunctionsEnabled;
// While set, characters are taken raw: no comment, directive, tab or line-end handling.
extern int32_t DumbGetCharOn;

// Set by the parser while it is inside a code block: every token read is then handed to
// crunchTokenHook (the code writer installs it; null writes nothing).
extern int32_t blockFlag;
extern void (*crunchTokenHook)();

// Listing.
extern int32_t printFlag;
extern int32_t lineCount;
extern int32_t pageNumber;
extern char sourceName[maxSourcePathSize];
extern char date[32];
// Receives each listing text; null (the start value) writes to the standard output.
using QelListingSink = void (*)(const char* text);
QelListingSink setQelListingSink(QelListingSink sink);

// Engine start: fills charTable, sets the listing counters (lineCount 50, pageNumber 0) and
// resets the scanner.
void initScanner();
// Start of a module: closes whatever source files are still open (a compilation ended by an
// error leaves them), empties the buffers and clears the counters and the listing flag;
// AssertEnabled and PrintEnabled off, StringFunctionsEnabled on, blockFlag 0.
void resetScanner();

// 0, or sourceNullPath, sourceTooDeep (6 files open), sourceCannotOpen (256 files read, a path
// of 256 characters or more, or a file that cannot be opened). On success the first character
// of the new file is in curChar.
int32_t openSourceFile(const char* path);
// -1 when no file is open, else 0.
int32_t closeSourceFile();
void closeAllSourceFiles();

void getToken();
void getChar();
int32_t getSourceLine();
void skipBlanks();
void skipLineComment();
void skipBlockComment();
void languageDirective();
void getWord();
void getNumber();
void getString();
void getSpecial();
void downShiftWord();
void isReservedWord();

void printLine(const char* text);
void printPageHeader();
