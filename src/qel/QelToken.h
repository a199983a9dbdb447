#pragma once
// Token codes of Qel. A token code is one byte of a code segment, so the numbers are fixed.

#include <cstdint>

enum TokenCodeType : uint8_t {
  tkBadToken = 0,
  tkIdentifier = 1,
  tkNumber = 2,
  tkType = 3,
  tkString = 4,
  tkStar = 5,
  tkLParen = 6,
  tkRParen = 7,
  tkMinus = 8,
  tkPlus = 9,
  tkEqual = 10,
  tkLBracket = 11,
  tkRBracket = 12,
  tkColon = 13,
  tkSemicolon = 14,
  tkLt = 15,
  tkGt = 16,
  tkComma = 17,
  tkPeriod = 18,
  tkSlash = 19,
  tkEqualEqual = 20,
  tkLe = 21,
  tkGe = 22,
  tkNe = 23,
  tkEndOfFile = 24,
  tkError = 25,
  tkCode = 26,
  tkOrders = 27,
  tkAnd = 28,
  tkSwitch = 29,
  tkCase = 30,
  tkConst = 31,
  tkDiv = 32,
  tkDo = 33,
  tkOf = 34,
  tkElse = 35,
  tkEndif = 36,
  tkEndwhile = 37,
  tkEndfor = 38,
  tkEndfunction = 39,
  tkEndmodule = 40,
  tkEndlibrary = 41,
  tkEndvar = 42,
  tkEndcode = 43,
  tkEndcase = 44,
  tkEndswitch = 45,
  tkFor = 46,
  tkFunction = 47,
  tkIf = 48,
  tkMod = 49,
  tkNot = 50,
  tkOr = 51,
  tkRepeat = 52,
  tkThen = 53,
  tkTo = 54,
  tkUntil = 55,
  tkVar = 56,
  tkAt = 57,
  tkWhile = 58,
  tkElsif = 59,
  tkReturn = 60,
  tkModule = 61,
  tkLibrary = 62,
  tkEternal = 63,
  tkStatic = 64,
  tkHash = 65,
  tkUnexpectedToken = 66,
  tkStatementMarker = 67,
  tkAddressMarker = 68,
};

inline constexpr int32_t tokenCodeCount = 69;

// The text of every token code, as the debugger shows statements ("{IDENTIFIER}", "*", "if").
extern const char* const TokenStrings[tokenCodeCount];

// The text of a token code; "{BAD TOKEN}" for a byte that is no token code.
const char* tokenText(uint32_t code);

// The reserved word spelled by a lower-case word, or tkIdentifier when it is none. Only words
// of 2 to 11 characters are reserved.
TokenCodeType reservedWordToken(const char* word);
