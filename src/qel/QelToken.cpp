/*
 * Translates in both directions between Qel's one-byte token codes and their spelling. Going from
 * code to text is a bounds-checked array lookup; going from word to code picks a list by the
 * word's length and compares within it. The two are not exact inverses: the word "type" gives
 * tkType, whose text is "{TYPE}". All tables are constant, so calls need no setup or order.
 */
#include "qel/QelToken.h"

#include <cstring>

// The position is the token code, so the order must follow TokenCodeType: "*" stands at index 5,
// which is tkStar.
const char* const TokenStrings[tokenCodeCount] = {
    "{BAD TOKEN}",
    "{IDENTIFIER}",
    "{NUMBER}",
    "{TYPE}",
    "{STRING}",
    "*",
    "(",
    ")",
    "-",
    "+",
    "=",
    "[",
    "]",
    ":",
    ";",
    "<",
    ">",
    ",",
    ".",
    "/",
    "==",
    "<=",
    ">=",
    "<>",
    "{EOF}",
    "{ERROR}",
    "code",
    "orders",
    "and",
    "switch",
    "case",
    "const",
    "div",
    "do",
    "of",
    "else",
    "endif",
    "endwhile",
    "endfor",
    "endfunction",
    "endmodule",
    "endlibrary",
    "endvar",
    "endcode",
    "endcase",
    "endswitch",
    "for",
    "function",
    "if",
    "mod",
    "not",
    "or",
    "repeat",
    "then",
    "to",
    "until",
    "var",
    "@",
    "while",
    "elsif",
    "return",
    "module",
    "library",
    "eternal",
    "static",
    "#",
    "{UNEXPECTED TOKEN}",
    "{STATEMENT MARKER}",
    "{ADDRESS MARKER}",
};

// The highest valid code is 68; 69 and above take entry 0.
const char* tokenText(uint32_t code) {
  return code < static_cast<uint32_t>(tokenCodeCount) ? TokenStrings[code] : TokenStrings[0];
}

namespace {

// Lookup stops at a null word, so that entry's token is not returned.
struct ReservedWord {
  const char* word;
  TokenCodeType token;
};

// By length from 2 to 11, each list ended by a null entry, as the scanner looks words up.
const ReservedWord rw2[] = {
    {"if", tkIf}, {"or", tkOr}, {"do", tkDo}, {"to", tkTo}, {nullptr, tkBadToken}};
const ReservedWord rw3[] = {{"and", tkAnd}, {"for", tkFor}, {"mod", tkMod},
                            {"not", tkNot}, {"var", tkVar}, {nullptr, tkBadToken}};
const ReservedWord rw4[] = {{"else", tkElse}, {"then", tkThen}, {"case", tkCase},
                            {"code", tkCode}, {"type", tkType}, {nullptr, tkBadToken}};
const ReservedWord rw5[] = {{"const", tkConst},
                            {"until", tkUntil},
                            {"while", tkWhile},
                            {"endif", tkEndif},
                            {nullptr, tkBadToken}};
const ReservedWord rw6[] = {{"module", tkModule}, {"repeat", tkRepeat}, {"endfor", tkEndfor},
                            {"switch", tkSwitch}, {"static", tkStatic}, {nullptr, tkBadToken}};
const ReservedWord rw7[] = {
    {"endcase", tkEndcase}, {"eternal", tkEternal}, {"library", tkLibrary}, {nullptr, tkBadToken}};
const ReservedWord rw8[] = {
    {"function", tkFunction}, {"endwhile", tkEndwhile}, {nullptr, tkBadToken}};
const ReservedWord rw9[] = {
    {"endswitch", tkEndswitch}, {"endmodule", tkEndmodule}, {nullptr, tkBadToken}};
const ReservedWord rw10[] = {{"endlibrary", tkEndlibrary}, {nullptr, tkBadToken}};
const ReservedWord rw11[] = {{"endfunction", tkEndfunction}, {nullptr, tkBadToken}};

// Indexed by length minus 2: "while" has 5 letters and is sought in entry 3, rw5. A word put in a
// list of another length would not be found.
const ReservedWord* const reservedWordTable[] = {rw2, rw3, rw4, rw5,  rw6,
                                                 rw7, rw8, rw9, rw10, rw11};

} // namespace

TokenCodeType reservedWordToken(const char* word) {
  // Null counts as length 0. The range check must come before the subtraction below, which would
  // wrap for shorter words.
  size_t length = word != nullptr ? std::strlen(word) : 0;
  if (length < 2 || length > 11)
    return tkIdentifier;
  for (const ReservedWord* entry = reservedWordTable[length - 2]; entry->word != nullptr; ++entry) {
    if (std::strcmp(entry->word, word) == 0)
      return entry->token;
  }
  return tkIdentifier;
}
