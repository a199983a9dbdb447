/*
 * Drives the compilation of one source from header to closing period and holds the parser state
 * and token lists that the grammar routines share. The flow runs from the header into a fresh
 * scope, through the declarations, then into a code block whose statements fill the shared code
 * buffer until it is turned into a segment on the module's node. Grammar routines look only at
 * curToken: each expects its first token to be current already and leaves the first unused token
 * current. Small helpers check that token against lists or step past it.
 */
#include "qel/QelParser.h"

#include "qel/QelCode.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelScanner.h"

_SymTableNode* CurModuleIdPtr = nullptr;
_SymTableNode* CurRoutineIdPtr = nullptr;
int32_t NumStaticVariables = 0;
// One entry per static variable, filled by allocateStatic: 0 for a scalar, the byte size for an
// array.
int32_t* StaticVariablesSizes = nullptr;
int32_t MaxStaticVariables = 0;
int32_t eternalOffset = 0;
int32_t parseNesting = 0;

const TokenCodeType statementStartList[] = {tkFor,    tkIf,         tkRepeat,  tkWhile,
                                            tkSwitch, tkIdentifier, tkBadToken};
const TokenCodeType statementEndList[] = {tkSemicolon, tkEndif,       tkEndwhile, tkEndfor,
                                          tkEndswitch, tkEndfunction, tkElse,     tkElsif,
                                          tkUntil,     tkEndOfFile,   tkBadToken};
const TokenCodeType declarationStartList[] = {tkConst, tkVar, tkFunction, tkBadToken};
const TokenCodeType followHeaderList[] = {tkSemicolon, tkEndOfFile, tkBadToken};
const TokenCodeType followRoutineList[] = {tkSemicolon, tkEndOfFile, tkBadToken};
const TokenCodeType followModuleIdList[] = {tkLParen, tkColon, tkSemicolon, tkEndOfFile,
                                            tkBadToken};
const TokenCodeType followFunctionIdList[] = {tkLParen, tkColon, tkSemicolon, tkEndOfFile,
                                              tkBadToken};
const TokenCodeType followModuleDeclsList[] = {tkSemicolon, tkCode, tkEndOfFile, tkBadToken};
const TokenCodeType followRoutineDeclsList[] = {tkSemicolon, tkCode, tkEndOfFile, tkBadToken};
const TokenCodeType followDeclarationList[] = {tkSemicolon, tkIdentifier, tkEndOfFile, tkBadToken};
const TokenCodeType followVariablesList[] = {tkSemicolon, tkIdentifier, tkEndOfFile, tkBadToken};
const TokenCodeType followVarBlockList[] = {tkFunction, tkCode, tkEndOfFile, tkBadToken};
const TokenCodeType FollowSwitchExpressionList[] = {tkCase, tkSemicolon, tkBadToken};
const TokenCodeType FollowCaseLabelList[] = {tkColon, tkSemicolon, tkBadToken};
const TokenCodeType CaseLabelStartList[] = {tkIdentifier, tkNumber, tkPlus,
                                            tkMinus,      tkString, tkBadToken};
const TokenCodeType relationalOperatorList[] = {tkLt, tkLe, tkEqualEqual, tkNe,
                                                tkGe, tkGt, tkBadToken};
const TokenCodeType addOperatorList[] = {tkPlus, tkMinus, tkOr, tkBadToken};
const TokenCodeType multiplyOperatorList[] = {tkStar, tkSlash, tkDiv, tkMod, tkAnd, tkBadToken};

// The terminator ends the loop before it is compared, so a current token of tkBadToken never
// matches. A null list matches nothing, which lets synchronize leave out its later lists.
bool tokenIn(const TokenCodeType* list) {
  if (!list)
    return false;
  for (; *list != tkBadToken; ++list)
    if (*list == curToken)
      return true;
  return false;
}

// Only checks the current token. It skips no input, so after an error the caller still faces the
// same token.
void synchronize(const TokenCodeType* list1, const TokenCodeType* list2,
                 const TokenCodeType* list3) {
  if (tokenIn(list1) || tokenIn(list2) || tokenIn(list3))
    return;
  syntaxError(curToken == tkEndOfFile ? seUnexpectedEndOfFile : seUnexpectedToken);
}

void ifTokenGet(TokenCodeType token) {
  if (curToken == token)
    getToken();
}

// On a mismatch the token stays current, so the caller can still test it.
bool ifTokenGetElseError(TokenCodeType token, int32_t error) {
  if (curToken != token) {
    syntaxError(error);
    return false;
  }
  getToken();
  return true;
}

// A token that is in `follow` but is neither a semicolon nor a start token, such as the end of
// file, passes without an error and stays current.
void expectSemicolon(const TokenCodeType* follow) {
  synchronize(follow, declarationStartList, statementStartList);
  if (curToken == tkSemicolon)
    getToken();
  else if (tokenIn(declarationStartList) || tokenIn(statementStartList))
    syntaxError(seMissingSemicolon);
}

// The limit is tested before the increment: at 99 the level is counted and parseNesting becomes
// 100, and the next one is refused.
ParseNesting::ParseNesting() : counted_(parseNesting < maxParseNesting) {
  if (counted_)
    ++parseNesting;
  else
    syntaxError(seNestingTooDeep);
}

// A refused level was never added, so taking it off here would let later constructs nest too deep.
ParseNesting::~ParseNesting() {
  if (counted_)
    --parseNesting;
}

// Expects the `code` word to be current. Function bodies and module or library bodies both come
// through here and differ only in the end word and its error.
void codeBlock(_SymTableNode* routine, TokenCodeType endWord, int32_t missing) {
  if (curToken != tkCode) {
    syntaxError(seMissingCode);
    return;
  }
  // Each block starts again at the front of the one shared buffer, so a routine's code must become
  // a segment before the next block begins.
  codeBufferPtr = codeBuffer;
  crunchToken();
  // The flag goes up before the first statement's token is read, so that token is already scanned
  // as part of the block.
  blockFlag = 1;
  getToken();
  const TokenCodeType endWords[] = {endWord, tkBadToken};
  statementList(endWords);
  // The token after the end word still belongs to the segment.
  ifTokenGetElseError(endWord, missing);
  blockFlag = 0;
  uint32_t size = 0;
  routine->defnData.routine.code = createCodeSegment(&size);
  routine->defnData.routine.codeSize = size;
}

namespace {

// The registries have fixed sizes; a module or library beyond them is refused at its header,
// so the report names the file that no longer fits.
bool registryHasRoom() {
  // A library counts against both limits, a module only against the first.
  if (NumModulesRegistered >= MaxModules)
    return false;
  return !CurLibrary || numLibrariesLoaded < MaxLibraries;
}

} // namespace

// The routine's typePtr is set only once the identifier proves to be a type, so after an error it
// keeps its earlier value.
void routineResultType(_SymTableNode* routine) {
  getToken();
  if (curToken != tkIdentifier) {
    syntaxError(seMissingIdentifier);
    return;
  }
  _SymTableNode* typeNode = searchAndFindAllSymTables();
  if (typeNode->defnKey != dfnType) {
    syntaxError(seInvalidType);
    return;
  }
  routine->typePtr = setType(typeNode->typePtr);
  getToken();
}

_SymTableNode* parseModule() {
  getToken();
  // A non-null CurLibrary decides which header word, end word and error codes apply to this
  // source.
  TokenCodeType header = CurLibrary ? tkLibrary : tkModule;
  if (curToken != header) {
    syntaxError(CurLibrary ? seMissingLibrary : seMissingModule);
    return nullptr;
  }
  if (!registryHasRoom()) {
    syntaxError(seSyntaxError);
    return nullptr;
  }
  getToken();
  if (curToken != tkIdentifier) {
    syntaxError(seMissingIdentifier);
    return nullptr;
  }
  // The name goes into the outermost table before enterScope opens the module's own scope, so it
  // stays outside the table that exitScope hands back below.
  _SymTableNode* module = searchAndEnterThisTable(nullptr, &SymTableDisplay[0]);
  module->defnKey = dfnModule;
  module->defnData.routine.key = routineDeclared;
  module->library = CurLibrary;
  CurModuleIdPtr = module;
  // At module level the module itself acts as the current routine; routine() swaps in each
  // function and puts this back.
  CurRoutineIdPtr = module;
  getToken();
  synchronize(followModuleIdList, declarationStartList, statementStartList);
  enterScope(nullptr);

  if (curToken == tkLParen)
    formalParamList(module);
  if (curToken == tkColon)
    routineResultType(module);
  expectSemicolon(followHeaderList);

  declarations(module, true);
  synchronize(followModuleDeclsList);
  if (CurLibrary)
    codeBlock(module, tkEndlibrary, seMissingEndlibrary);
  else
    codeBlock(module, tkEndmodule, seMissingEndmodule);
  // The scope closes only after the body, whose statements still look up the names declared in it.
  module->defnData.routine.symTable = exitScope();

  // Reading past the period must give the end of file. A missing period is reported alone, without
  // a second error for the token after it.
  if (ifTokenGetElseError(tkPeriod, seMissingPeriod) && curToken != tkEndOfFile)
    syntaxError(seUnexpectedToken);
  return module;
}
