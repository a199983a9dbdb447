/*
 * Turns Qel source text into tokens with one character of lookahead: curChar holds the first
 * character not yet used, both when getToken starts and when it ends. Beneath it, getChar refills
 * the line buffer through getSourceLine, turns line ends and comments into blanks and carries out
 * # directives, so these never become tokens. Included files form a stack in openFiles, whose top
 * entry is mirrored in sourceFile, FileNumber and lineNumber. All of this state is global, so only
 * one source can be scanned at a time; resetScanner puts it back to its start.
 */
#include "qel/QelScanner.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/Failure.h"
#include "qel/QelError.h"
#include "qel/QelSymbols.h"

CharCodeType charTable[256];

char curChar = endOfSourceChar;
TokenCodeType curToken = tkBadToken;
char tokenString[maxTokenStringSize];
char wordString[maxTokenStringSize];
Literal curLiteral;

char sourceBuffer[maxSourceLineSize];
char* bufferp = sourceBuffer;
int32_t bufferOffset = 0;
QelSourceReader* sourceFile = nullptr;
int32_t lineNumber = 0;
int32_t FileNumber = 0;
char SourceFiles[maxSourceFiles][maxSourcePathSize];
int32_t NumSourceFiles = 0;
_SourceFile openFiles[maxOpenSourceFiles];
int32_t NumOpenFiles = 0;

int32_t AssertEnabled = 0;
int32_t PrintEnabled = 0;
int32_t StringFunctionsEnabled = 1;
int32_t DumbGetCharOn = 0;

int32_t blockFlag = 0;
void (*crunchTokenHook)() = nullptr;

int32_t printFlag = 0;
int32_t lineCount = 50;
int32_t pageNumber = 0;
char sourceName[maxSourcePathSize];
char date[32];

namespace {

// While this is null, the listing goes to standard output.
QelListingSink listingSink = nullptr;

// Characters of the token being read; tokenString always stays terminated.
int32_t tokenLength = 0;
bool tokenOverflow = false;

// Digits of the number literal being read, and whether some were dropped.
int32_t digitCount = 0;
bool tooManyDigits = false;

constexpr uint32_t tokenTooLongCode = 0xFFFFFFFFu;
constexpr const char* tokenTooLongText = " Boy did Morrin screw the pooch here!! ";

// Every character starts as special and the known classes then overwrite it. The underscore stays
// special, so it can continue a word (see isWordChar) but not begin one.
void fillCharTable() {
  for (int c = 0; c < 256; ++c)
    charTable[c] = charSpecial;
  for (int c = 'A'; c <= 'Z'; ++c)
    charTable[c] = charLetter;
  for (int c = 'a'; c <= 'z'; ++c)
    charTable[c] = charLetter;
  for (int c = '0'; c <= '9'; ++c)
    charTable[c] = charDigit;
  charTable[static_cast<uint8_t>('"')] = charQuote;
  charTable[static_cast<uint8_t>(endOfSourceChar)] = charEndOfFile;
}

// Its constructor fills the table during static initialization, before initScanner has run.
struct CharTableFiller {
  CharTableFiller() { fillCharTable(); }
} charTableFiller;

// The cast matters where char is signed: a character above 127 would otherwise give a negative
// index.
CharCodeType classOf(char c) { return charTable[static_cast<uint8_t>(c)]; }

bool isWordChar(char c) {
  CharCodeType code = classOf(c);
  return code == charLetter || code == charDigit || c == '_';
}

// Adds a character to tokenString unless the buffer is full; a full buffer is remembered so
// the caller can report it once the token has been read to its end.
void appendToken(char c) {
  // The last place is kept for the terminator.
  if (tokenLength >= maxTokenStringSize - 1) {
    tokenOverflow = true;
    return;
  }
  tokenString[tokenLength++] = c;
  tokenString[tokenLength] = '\0';
}

void startToken() {
  tokenLength = 0;
  tokenOverflow = false;
  tokenString[0] = '\0';
}

void emptyLineBuffer() {
  sourceBuffer[0] = '\0';
  bufferp = sourceBuffer;
  bufferOffset = 0;
}

void takeWordChars() {
  while (isWordChar(curChar)) {
    appendToken(curChar);
    getChar();
  }
}

// Adds the digits at curChar to `value`. The first character must be a digit, else the syntax
// error `error` is reported and false returned.
bool accumulateValue(double& value, int32_t error) {
  if (classOf(curChar) != charDigit) {
    syntaxError(error);
    return false;
  }
  do {
    appendToken(curChar);
    // Digits beyond the limit are still consumed and counted, so the scanner ends up behind the
    // whole literal and getNumber can report it once. `value` continues from what the caller
    // passes: 12 followed by the fraction digit 5 becomes 125.
    if (++digitCount <= maxLiteralDigits)
      value = 10.0 * value + (curChar - '0');
    else
      tooManyDigits = true;
    getChar();
  } while (classOf(curChar) == charDigit);
  return true;
}

// The token a malformed number leaves behind, should its report return.
void numberFailed() {
  curLiteral.type = literalInteger;
  curLiteral.integer = 0;
  curLiteral.real = 0.0f;
  curToken = tkNumber;
}

bool directiveEnds(char c) { return c == ' ' || c == '\n' || c == '\r' || c == endOfSourceChar; }

// Reads the name between double quotes after an include directive (raw reading is on and
// curChar is the opening quote). False for a name that is missing its closing quote, crosses a
// line end or is longer than an include name may be.
bool readIncludeName(char (&name)[maxIncludeNameLength + 1]) {
  int32_t length = 0;
  getChar();
  while (curChar != '"') {
    if (curChar == endOfSourceChar || curChar == '\n' || curChar == '\r' ||
        length >= maxIncludeNameLength)
      return false;
    name[length++] = curChar;
    getChar();
  }
  name[length] = '\0';
  return true;
}

void includeDirective(bool relativeToMainFile) {
  // Skips the one character that ended the directive's name. The quote must come right after it,
  // so a second blank is an error.
  getChar();
  char name[maxIncludeNameLength + 1];
  if (curChar != '"' || !readIncludeName(name)) {
    // Raw reading goes off before the report, which may not return.
    DumbGetCharOn = 0;
    syntaxError(seBadDirectiveParameter);
    curChar = ' ';
    return;
  }
  // openSourceFile reads the new file's first character through getChar, which must already treat
  // tabs, comments and directives normally.
  DumbGetCharOn = 0;
  // Scripts name files inside the script folders only.
  if (!isSafeIncludeName(name)) {
    syntaxError(seBadDirectiveParameter);
    curChar = ' ';
    return;
  }
  char path[maxSourcePathSize + maxIncludeNameLength + 1];
  path[0] = '\0';
  // SourceFiles[0] is the first file opened since the last reset. Its folder is kept up to and
  // including the last separator of either kind: "scripts/a/main" gives "scripts/a/". Without a
  // separator the name is used as it stands.
  if (relativeToMainFile && NumSourceFiles > 0) {
    const char* main = SourceFiles[0];
    const char* lastBackslash = std::strrchr(main, '\\');
    const char* lastSlash = std::strrchr(main, '/');
    const char* folderEnd = lastBackslash > lastSlash ? lastBackslash : lastSlash;
    if (folderEnd != nullptr) {
      size_t folderLength = static_cast<size_t>(folderEnd - main) + 1;
      std::memcpy(path, main, folderLength);
      path[folderLength] = '\0';
    }
  }
  std::strcat(path, name);
  // On success curChar already holds the new file's first character and must not be overwritten;
  // only a failure leaves a blank.
  if (openSourceFile(path) != 0) {
    syntaxError(seCannotOpenSourceFile);
    curChar = ' ';
  }
}

} // namespace

QelListingSink setQelListingSink(QelListingSink sink) {
  QelListingSink previous = listingSink;
  listingSink = sink;
  return previous;
}

void initScanner() {
  fillCharTable();
  lineCount = 50;
  pageNumber = 0;
  resetScanner();
}

void resetScanner() {
  // The files are closed first because closing an included file writes lineNumber and FileNumber
  // again, which are cleared further down.
  closeAllSourceFiles();
  emptyLineBuffer();
  curChar = ' ';
  curToken = tkBadToken;
  startToken();
  wordString[0] = '\0';
  curLiteral.type = literalInteger;
  curLiteral.integer = 0;
  curLiteral.real = 0.0f;
  curLiteral.string[0] = '\0';
  lineNumber = 0;
  FileNumber = 0;
  NumSourceFiles = 0;
  AssertEnabled = 0;
  PrintEnabled = 0;
  StringFunctionsEnabled = 1;
  DumbGetCharOn = 0;
  blockFlag = 0;
  printFlag = 0;
  digitCount = 0;
  tooManyDigits = false;
}

// Returns 0 on success. Each check comes before any state changes, so a refused file leaves the
// current one in place with its line and position.
int32_t openSourceFile(const char* path) {
  if (path == nullptr)
    return sourceNullPath;
  if (NumOpenFiles >= maxOpenSourceFiles)
    return sourceTooDeep;
  size_t length = std::strlen(path);
  if (NumSourceFiles >= maxSourceFiles || length >= static_cast<size_t>(maxSourcePathSize))
    return sourceCannotOpen;
  std::unique_ptr<QelSourceReader> reader = qelSourceProvider()->open(path);
  if (reader == nullptr)
    return sourceCannotOpen;

  std::memcpy(SourceFiles[NumSourceFiles], path, length + 1);
  // A file number is an index into SourceFiles. Closing a file does not free its entry, so a file
  // included twice takes two entries and both count towards maxSourceFiles.
  FileNumber = NumSourceFiles++;
  // The including file's line number is parked in its stack entry, from where closeSourceFile
  // restores it.
  if (NumOpenFiles > 0)
    openFiles[NumOpenFiles - 1].lineNumber = lineNumber;
  _SourceFile& entry = openFiles[NumOpenFiles++];
  std::memcpy(entry.path, path, length + 1);
  entry.fileNumber = static_cast<uint8_t>(FileNumber);
  entry.file = reader.release();
  entry.lineNumber = 0;
  sourceFile = entry.file;
  lineNumber = 0;
  // This also drops whatever followed the include directive on its line; the including file
  // resumes with its next line.
  emptyLineBuffer();
  getChar();
  return 0;
}

// Returns -1 when nothing is open, which is what ends the loop in closeAllSourceFiles. It reads no
// character, so the caller has to set curChar itself.
int32_t closeSourceFile() {
  if (NumOpenFiles <= 0)
    return -1;
  _SourceFile& entry = openFiles[--NumOpenFiles];
  delete entry.file;
  entry.file = nullptr;
  // The buffer still holds text of the closed file; emptying it makes the next getChar fetch a
  // line from the file below.
  emptyLineBuffer();
  if (NumOpenFiles > 0) {
    const _SourceFile& current = openFiles[NumOpenFiles - 1];
    sourceFile = current.file;
    FileNumber = current.fileNumber;
    lineNumber = current.lineNumber;
  } else {
    sourceFile = nullptr;
  }
  return 0;
}

void closeAllSourceFiles() {
  while (closeSourceFile() == 0) {
  }
}

int32_t getSourceLine() {
  if (sourceFile == nullptr)
    return 0;
  int32_t got = sourceFile->readLine(sourceBuffer, maxSourceLineSize - 1);
  bufferp = sourceBuffer;
  // A failed read counts as the end of the file, just as an empty one does.
  if (got <= 0) {
    sourceBuffer[0] = '\0';
    return 0;
  }
  ++lineNumber;
  if (printFlag) {
    char text[maxSourceLineSize + 32];
    std::snprintf(text, sizeof text, "%4d %d: %s", lineNumber, level, sourceBuffer);
    printLine(text);
  }
  return 1;
}

// Delivers the next character in curChar. With DumbGetCharOn set the character comes through raw;
// otherwise line ends and tabs become blanks, and a comment or directive is consumed whole before
// the call returns.
void getChar() {
  // A line may hold a NUL byte; the rest of such a line is not read.
  while (*bufferp == '\0') {
    if (!getSourceLine()) {
      // Only an included file is closed here. The outermost one stays open at its end, and
      // endOfSourceChar is reported instead.
      if (NumOpenFiles > 1) {
        closeSourceFile();
        // The end of an included file ends the token in progress, whether or not its last
        // line had a line feed.
        curChar = ' ';
        return;
      }
      curChar = endOfSourceChar;
      return;
    }
    bufferOffset = 0;
  }
  curChar = *bufferp++;
  if (DumbGetCharOn)
    return;
  switch (curChar) {
  case '\t':
    // Moves to the next multiple of 4: from offset 5 the step is 4 - 1 = 3, giving 8; from 8 it is
    // a full 4.
    bufferOffset += 4 - bufferOffset % 4;
    curChar = ' ';
    break;
  case '\n':
  case '\r':
    ++bufferOffset;
    curChar = ' ';
    break;
  case '#':
    languageDirective();
    break;
  case '/':
    // Looking one character ahead needs no bounds check, as the terminator stands at the end of
    // the line.
    if (*bufferp == '/')
      skipLineComment();
    else if (*bufferp == '*')
      skipBlockComment();
    else
      ++bufferOffset;
    break;
  default:
    ++bufferOffset;
    break;
  }
}

void skipBlanks() {
  while (curChar == ' ')
    getChar();
}

void skipLineComment() {
  // Stops on the terminator, so the next getChar loads a new line. The blank keeps the tokens
  // around the comment apart.
  bufferp += std::strlen(bufferp);
  curChar = ' ';
}

void skipBlockComment() {
  // Raw reading keeps a # or a second comment opening inside the comment from being acted on;
  // comments therefore do not nest.
  DumbGetCharOn = 1;
  getChar(); // the '*'
  getChar();
  for (;;) {
    if (curChar == endOfSourceChar) {
      DumbGetCharOn = 0;
      syntaxError(seUnexpectedEndOfFile);
      curChar = endOfSourceChar;
      return;
    }
    if (curChar == '*' && *bufferp == '/') {
      getChar();
      break;
    }
    getChar();
  }
  curChar = ' ';
  DumbGetCharOn = 0;
}

void languageDirective() {
  // The name must be read raw, or getChar would turn the line end that closes it into a blank.
  DumbGetCharOn = 1;
  char name[maxDirectiveNameLength + 1];
  int32_t length = 0;
  bool tooLong = false;
  getChar();
  while (!directiveEnds(curChar)) {
    if (length < maxDirectiveNameLength)
      name[length++] = curChar;
    else
      tooLong = true;
    getChar();
  }
  name[length] = '\0';

  struct Switch {
    const char* name;
    int32_t* flag;
    int32_t value;
  };
  static const Switch switches[] = {
      {"assert_on", &AssertEnabled, 1},
      {"assert_off", &AssertEnabled, 0},
      {"print_on", &PrintEnabled, 1},
      {"print_off", &PrintEnabled, 0},
      {"stringfuncs_on", &StringFunctionsEnabled, 1},
      {"stringfuncs_off", &StringFunctionsEnabled, 0},
  };
  if (!tooLong) {
    if (std::strcmp(name, "include") == 0 || std::strcmp(name, "include_") == 0) {
      // Both spellings share their first seven letters, so name[7] is either the terminator or the
      // underscore that asks for a path relative to the main file. The call also ends raw reading
      // and sets curChar.
      includeDirective(name[7] == '_');
      return;
    }
    for (const Switch& entry : switches) {
      if (std::strcmp(name, entry.name) == 0) {
        *entry.flag = entry.value;
        curChar = ' ';
        DumbGetCharOn = 0;
        return;
      }
    }
  }
  DumbGetCharOn = 0;
  syntaxError(seUnknownDirective);
  curChar = ' ';
}

void getToken() {
  skipBlanks();
  startToken();
  switch (classOf(curChar)) {
  case charLetter:
    getWord();
    break;
  case charDigit:
    getNumber();
    break;
  case charQuote:
    getString();
    break;
  case charEndOfFile:
    curToken = tkEndOfFile;
    break;
  case charSpecial:
    getSpecial();
    break;
  }
  // The hook runs after curToken and the token's text or literal are set, so it can read them.
  if (blockFlag && crunchTokenHook != nullptr)
    crunchTokenHook();
}

void getWord() {
  takeWordChars();
  downShiftWord();
  // The period after the closing word of a module or library ends the source, so it must stay a
  // token of its own and not start a qualified name.
  const char* endWord = CurLibrary != nullptr ? "endlibrary" : "endmodule";
  if (curChar == '.' && std::strcmp(wordString, endWord) != 0) {
    // library.name is one token; a second period is not part of it.
    appendToken('.');
    getChar();
    takeWordChars();
    // Lowers the whole token again, since wordString so far holds only the part before the period:
    // "Lib.Func" ends as "lib.func".
    downShiftWord();
  }
  isReservedWord();
}

void downShiftWord() {
  // The overflow is reported only now, with the word read to its end. Should Fatal return, the
  // shortened word is used.
  if (tokenOverflow) {
    Fatal(tokenTooLongCode, tokenTooLongText);
    tokenOverflow = false;
  }
  int32_t i = 0;
  for (; tokenString[i] != '\0'; ++i) {
    char c = tokenString[i];
    wordString[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  wordString[i] = '\0';
}

void isReservedWord() { curToken = reservedWordToken(wordString); }

// Reads an unsigned literal; a minus sign is a token of its own. All digits are gathered into one
// whole value and a power of ten is applied at the end. For 12.5e3 the value is 125, the exponent
// is -1 + 3 = 2 and the result is 12500.
void getNumber() {
  curLiteral.type = literalInteger;
  digitCount = 0;
  tooManyDigits = false;
  double value = 0.0;
  if (!accumulateValue(value, seInvalidNumber)) {
    numberFailed();
    return;
  }
  int32_t wholeCount = digitCount;
  double exponent = 0.0;

  if (curChar == '.') {
    curLiteral.type = literalReal;
    appendToken('.');
    getChar();
    if (!accumulateValue(value, seInvalidFraction)) {
      numberFailed();
      return;
    }
    // digitCount runs on through the fraction, so the difference is minus the number of fraction
    // digits: 12.345 gives 2 - 5 = -3.
    exponent = wholeCount - digitCount;
  }

  if (curChar == 'E' || curChar == 'e') {
    curLiteral.type = literalReal;
    appendToken(curChar);
    getChar();
    char sign = '+';
    if (curChar == '+' || curChar == '-') {
      sign = curChar;
      appendToken(curChar);
      getChar();
    }
    double exponentPart = 0.0;
    if (!accumulateValue(exponentPart, seInvalidExponent)) {
      numberFailed();
      return;
    }
    // Kept in a double: an exponent of many digits must not overflow an integer before the
    // range check below rejects it.
    exponent += sign == '-' ? -exponentPart : exponentPart;
  }

  // Tested only after the exponent, because its digits count towards the same limit.
  if (tooManyDigits) {
    syntaxError(seTooManyDigits);
    numberFailed();
    return;
  }
  // Tested before std::pow is called, so a huge exponent is rejected without being computed. For
  // 12.5e3 the scale is 2 + 2 = 4.
  double scale = wholeCount + exponent;
  if (scale < -maxLiteralExponent || scale > maxLiteralExponent) {
    syntaxError(seRealOutOfRange);
    numberFailed();
    return;
  }
  if (exponent != 0.0)
    value *= std::pow(10.0, exponent);

  if (curLiteral.type == literalInteger) {
    // Whole numbers are gathered exactly (a double holds every value up to 2^53), so every
    // integer up to 2147483647 reads as written.
    if (value > 2147483647.0) {
      syntaxError(seIntegerOutOfRange);
      numberFailed();
      return;
    }
    curLiteral.integer = static_cast<int32_t>(value);
    curLiteral.real = static_cast<float>(value);
  } else {
    curLiteral.real = static_cast<float>(value);
    curLiteral.integer = 0;
  }
  curToken = tkNumber;
}

void getString() {
  getChar(); // past the opening quote
  while (curChar != '"' && curChar != endOfSourceChar) {
    appendToken(curChar);
    getChar();
  }
  if (curChar == '"')
    getChar();
  // The extra byte is the terminator; tokenLength does not count it.
  std::memcpy(curLiteral.string, tokenString, static_cast<size_t>(tokenLength) + 1);
  curLiteral.type = literalString;
  curToken = tkString;
  // The literal and curToken are complete before this report, so a shortened string is still
  // usable if Fatal returns.
  if (tokenOverflow) {
    Fatal(tokenTooLongCode, tokenTooLongText);
    tokenOverflow = false;
  }
}

void getSpecial() {
  appendToken(curChar);
  switch (curChar) {
  case '(':
    curToken = tkLParen;
    break;
  case ')':
    curToken = tkRParen;
    break;
  case '*':
    curToken = tkStar;
    break;
  case '+':
    curToken = tkPlus;
    break;
  case ',':
    curToken = tkComma;
    break;
  case '-':
    curToken = tkMinus;
    break;
  case '.':
    curToken = tkPeriod;
    break;
  case '/':
    curToken = tkSlash;
    break;
  case ':':
    curToken = tkColon;
    break;
  case ';':
    curToken = tkSemicolon;
    break;
  case '@':
    curToken = tkAt;
    break;
  case '[':
    curToken = tkLBracket;
    break;
  case ']':
    curToken = tkRBracket;
    break;
  case '#':
    curToken = tkHash;
    break;
  case '<':
    // Telling "<" from "<=" and "<>" takes the next character. If that one belongs to the
    // operator, the getChar at the end steps past it; if not, it already starts the next token and
    // the early return leaves it in curChar.
    getChar();
    if (curChar == '=') {
      appendToken(curChar);
      curToken = tkLe;
    } else if (curChar == '>') {
      appendToken(curChar);
      curToken = tkNe;
    } else {
      curToken = tkLt;
      return;
    }
    break;
  case '=':
    getChar();
    if (curChar == '=') {
      appendToken(curChar);
      curToken = tkEqualEqual;
    } else {
      curToken = tkEqual;
      return;
    }
    break;
  case '>':
    getChar();
    if (curChar == '=') {
      appendToken(curChar);
      curToken = tkGe;
    } else {
      curToken = tkGt;
      return;
    }
    break;
  default:
    // An unknown character is still consumed below, so repeated getToken calls move on.
    curToken = tkError;
    break;
  }
  getChar();
}

void printLine(const char* text) {
  // Counting starts at 50, so the very first line prints a header. The line after a header counts
  // as 1, which gives 50 lines to a page.
  if (++lineCount > 50) {
    printPageHeader();
    lineCount = 1;
  }
  char shown[81];
  // Cuts the line to 80 characters.
  std::snprintf(shown, sizeof shown, "%s", text);
  if (listingSink != nullptr)
    listingSink(shown);
  else
    std::fputs(shown, stdout);
}

void printPageHeader() {
  char header[2 * maxSourcePathSize + 64];
  std::snprintf(header, sizeof header, "Page %d   %s   %s\n\n", ++pageNumber, sourceName, date);
  if (listingSink != nullptr)
    listingSink(header);
  else
    std::fputs(header, stdout);
}
