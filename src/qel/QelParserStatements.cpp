// Statements and the code they leave in the buffer: statement markers in front of every
// statement, address markers after the keywords that jump, and the case table of a switch.

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelCode.h"
#include "qel/QelError.h"
#include "qel/QelParser.h"
#include "qel/QelRoutines.h"
#include "qel/QelScanner.h"

namespace {

// Restores Crunch however the statement that cleared it ends.
class CrunchOff {
public:
  CrunchOff() : saved_(Crunch) { Crunch = 0; }
  // The earlier value goes back rather than a fixed one, so an object made while Crunch is already
  // 0 leaves it 0.
  ~CrunchOff() { Crunch = saved_; }
  CrunchOff(const CrunchOff&) = delete;
  CrunchOff& operator=(const CrunchOff&) = delete;

private:
  int32_t saved_;
};

// A call that a language directive switched off: checked, but no code is written.
bool isDisabledCall(const _SymTableNode* routine) {
  // Only the routine's key decides, so a name that is no function must be turned away before
  // defnData.routine is read.
  if (routine->defnKey != dfnFunction)
    return false;
  switch (routine->defnData.routine.key) {
  case rkPrint:
    return !PrintEnabled;
  case rkAssert:
    return !AssertEnabled;
  case rkConcat:
    return !StringFunctionsEnabled;
  default:
    return false;
  }
}

void callStatement(_SymTableNode* routine) {
  if (!isDisabledCall(routine)) {
    // The symbol is written here and not in statement, because a disabled call must leave nothing
    // behind.
    crunchSymTableNodePtr(routine);
    routineCall(routine);
    return;
  }
  // statement has already put a marker in front of this call; it is taken back so that no empty
  // statement stays in the code.
  uncrunchStatementMarker();
  {
    // The inner block ends before crunchToken, so Crunch has its earlier value again when the
    // following token is written.
    CrunchOff off;
    routineCall(routine);
  }
  // The token after the call was read unwritten; it starts whatever follows.
  crunchToken();
}

bool isBoolean(const _Type* type) { return type && type == BooleanTypePtr; }

void requireBoolean(const _Type* type) {
  if (!isBoolean(type))
    syntaxError(seIncompatibleTypes);
}

// A label of a switch: value and branch, in the order written. Items live in QelStackHeap
// until the switch's table is written.
struct CaseItem {
  int32_t value;
  const uint8_t* branch; // just past the branch's first token
  CaseItem* next;
};

class CaseItems {
public:
  CaseItems() = default;
  // The list owns its items, and next is read before an item is freed. This also cleans up when
  // switchStatement leaves early on an error.
  ~CaseItems() {
    while (first_) {
      CaseItem* next = first_->next;
      if (QelStackHeap)
        QelStackHeap->free(first_);
      first_ = next;
    }
  }
  // A copy would hold the same items and free them a second time.
  CaseItems(const CaseItems&) = delete;
  CaseItems& operator=(const CaseItems&) = delete;

  CaseItem* add(int32_t value) {
    auto* item =
        QelStackHeap ? static_cast<CaseItem*>(QelStackHeap->malloc(sizeof(CaseItem))) : nullptr;
    if (!item) {
      Fatal(0, " Qel: Unable to QelStackHeap->malloc case item ");
      return nullptr;
    }
    *item = CaseItem{value, nullptr, nullptr};
    (last_ ? last_->next : first_) = item;
    // Appending at the tail keeps the written order, and lets caseBranch find its own labels as
    // those after the old tail.
    last_ = item;
    ++count_;
    return item;
  }
  CaseItem* first() const { return first_; }
  CaseItem* last() const { return last_; }
  int32_t count() const { return count_; }

private:
  CaseItem* first_ = nullptr;
  CaseItem* last_ = nullptr;
  int32_t count_ = 0;
};

// One label; false after an error.
bool caseLabel(const _Type* switchType, CaseItems& items) {
  // tkBadToken stands for "no sign", which matters below: only integer labels may carry one.
  TokenCodeType sign = tkBadToken;
  if (curToken == tkPlus || curToken == tkMinus) {
    sign = curToken;
    getToken();
  }
  int32_t value = 0;
  const _Type* type = nullptr;
  if (curToken == tkNumber) {
    if (curLiteral.type != literalInteger) {
      syntaxError(seInvalidConstant);
      return false;
    }
    crunchSymTableNodePtr(searchAndEnterLiteral());
    value = sign == tkMinus ? -curLiteral.integer : curLiteral.integer;
    type = IntegerTypePtr;
  } else if (curToken == tkIdentifier) {
    _SymTableNode* node = searchAndFindAllSymTables();
    crunchSymTableNodePtr(node);
    if (node->defnKey != dfnConstant) {
      syntaxError(seNotAConstantIdentifier);
      return false;
    }
    type = node->typePtr;
    value = node->defnData.constant.integer;
    // A named integer constant may be negated: with a constant of 5, the label -5 gives -5.
    // Character and enumeration constants with any sign are refused.
    if (type == IntegerTypePtr) {
      if (sign == tkMinus)
        value = -value;
    } else if (sign != tkBadToken || !type ||
               (type != CharTypePtr && type->form != formEnumeration)) {
      syntaxError(seInvalidConstant);
      return false;
    } else if (type == CharTypePtr) {
      // Only the low byte counts, so a character held as -28 becomes 228 and label values stay
      // within 0 to 255.
      value &= 0xFF;
    }
  } else if (curToken == tkString && sign == tkBadToken) {
    _SymTableNode* node = searchAndEnterLiteral();
    crunchSymTableNodePtr(node);
    if (node->typePtr != CharTypePtr) {
      syntaxError(seInvalidConstant);
      return false;
    }
    type = CharTypePtr;
    value = node->defnData.constant.integer & 0xFF;
  } else {
    syntaxError(sign == tkBadToken ? seMissingConstant : seInvalidConstant);
    return false;
  }
  getToken();
  // The types must be identical: a character label in an integer switch is refused although both
  // are stored as int32_t.
  if (type != switchType) {
    syntaxError(seIncompatibleTypes);
    return false;
  }
  return items.add(value) != nullptr;
}

// One "case" branch; returns the field of its closing address marker, linked to `link`.
uint8_t* caseBranch(const _Type* switchType, CaseItems& items, uint8_t* link) {
  getToken();
  // The old tail marks where this branch's labels begin. For "case 1, 2:" both new items get the
  // same branch address below; a null tail means this is the first branch and the list's head is
  // used.
  CaseItem* before = items.last();
  if (!caseLabel(switchType, items))
    return link;
  while (curToken == tkComma) {
    getToken();
    if (!tokenIn(CaseLabelStartList)) {
      syntaxError(seMissingConstant);
      return link;
    }
    if (!caseLabel(switchType, items))
      return link;
  }
  synchronize(FollowCaseLabelList);
  if (!ifTokenGetElseError(tkColon, seMissingColon))
    return link;
  // The branch starts at the token just read (or at the marker later put in front of it).
  for (CaseItem* item = before ? before->next : items.first(); item; item = item->next)
    item->branch = codeBufferPtr;
  const TokenCodeType endWords[] = {tkEndcase, tkBadToken};
  statementList(endWords);
  if (!ifTokenGetElseError(tkEndcase, seMissingEndcase) ||
      !ifTokenGetElseError(tkSemicolon, seMissingSemicolon))
    return link;
  // The new marker records the previous branch's field, which chains the branches from last to
  // first. If no field came back, the old chain is kept.
  uint8_t* field = crunchAddressMarker(link);
  return field ? field : link;
}

} // namespace

void statementList(const TokenCodeType* endWords) {
  // The end word is left in curToken for the caller to check, and an empty body returns at once.
  while (!tokenIn(endWords)) {
    statement();
    // After a report that returned, a statement may have consumed nothing: stop rather than
    // meet the same token again.
    if (errorCount > 0)
      return;
    // Extra semicolons are swallowed here, so "a;;b" makes no empty statement between the two.
    while (curToken == tkSemicolon)
      getToken();
    if (tokenIn(endWords))
      return;
    synchronize(statementStartList);
    // A token that can neither end the list nor start a statement goes back to the caller, which
    // then reports its missing end word.
    if (!tokenIn(statementStartList))
      return;
  }
}

void statement() {
  ParseNesting nesting;
  if (!nesting.ok())
    return;
  if (curToken != tkCode)
    crunchStatementMarker();
  switch (curToken) {
  case tkIdentifier: {
    // The node is looked up but not yet written, since callStatement may have to suppress it; an
    // assignment writes it straight away.
    _SymTableNode* node = searchAndFindAllSymTables();
    if (node->defnKey == dfnFunction) {
      callStatement(node);
    } else {
      crunchSymTableNodePtr(node);
      assignmentStatement(node);
    }
    break;
  }
  case tkIf:
    ifStatement();
    break;
  case tkWhile:
    whileStatement();
    break;
  case tkRepeat:
    repeatStatement();
    break;
  case tkFor:
    forStatement();
    break;
  case tkSwitch:
    switchStatement();
    break;
  default:
    break; // an empty statement
  }
  synchronize(statementEndList);
}

void assignmentStatement(_SymTableNode* target) {
  // This test is narrower than the one in variable, which lets function names and undefined names
  // through.
  if (!isVariableNode(target)) {
    syntaxError(seInvalidIdentifierUsage);
    return;
  }
  _Type* targetType = variable(target);
  if (!ifTokenGetElseError(tkEqual, seMissingEqual))
    return;
  _Type* valueType = expression();
  if (!isAssignTypeCompatible(targetType, valueType))
    syntaxError(seIncompatibleAssignment);
}

void ifStatement() {
  getToken();
  // The marker goes in front of the condition and stays open until the place to jump to is known;
  // null starts it without a chain.
  uint8_t* field = crunchAddressMarker(nullptr);
  requireBoolean(expression());
  if (!ifTokenGetElseError(tkThen, seMissingThen))
    return;
  const TokenCodeType thenEndWords[] = {tkElse, tkEndif, tkBadToken};
  statementList(thenEndWords);
  if (curToken == tkElse) {
    // field changes its meaning here: the marker of "if" is settled at "else", and the one after
    // "else" takes its place. Whichever is held last is settled at "endif".
    fixupAddressMarker(field);
    getToken();
    field = crunchAddressMarker(nullptr);
    const TokenCodeType elseEndWords[] = {tkEndif, tkBadToken};
    statementList(elseEndWords);
  }
  if (curToken == tkEndif)
    fixupAddressMarker(field);
  ifTokenGetElseError(tkEndif, seMissingEndif);
}

void whileStatement() {
  getToken();
  uint8_t* field = crunchAddressMarker(nullptr);
  requireBoolean(expression());
  if (!ifTokenGetElseError(tkDo, seMissingDo))
    return;
  const TokenCodeType endWords[] = {tkEndwhile, tkBadToken};
  statementList(endWords);
  // Unlike in ifStatement, the marker is settled only after the end word has been accepted and the
  // next token read.
  if (ifTokenGetElseError(tkEndwhile, seMissingEndwhile))
    fixupAddressMarker(field);
}

void repeatStatement() {
  getToken();
  // No address marker is needed: the loop body always comes first, and the condition stands after
  // it.
  const TokenCodeType endWords[] = {tkUntil, tkBadToken};
  statementList(endWords);
  if (!ifTokenGetElseError(tkUntil, seMissingUntil))
    return;
  requireBoolean(expression());
}

void forStatement() {
  getToken();
  uint8_t* field = crunchAddressMarker(nullptr);
  if (curToken != tkIdentifier) {
    syntaxError(seInvalidForControl);
    return;
  }
  _SymTableNode* control = searchAndFindAllSymTables();
  crunchSymTableNodePtr(control);
  if (!isVariableNode(control)) {
    syntaxError(seInvalidForControl);
    return;
  }
  const _Type* type = control->typePtr;
  // Reals and arrays cannot control a loop. Type identity then makes both bounds of an enumeration
  // loop come from that same enumeration.
  if (!type || (type != IntegerTypePtr && type->form != formEnumeration)) {
    syntaxError(seIncompatibleTypes);
    return;
  }
  // The control name is stepped over without calling variable, so a subscript after it fails the
  // test for "=".
  getToken();
  if (!ifTokenGetElseError(tkEqual, seMissingEqual))
    return;
  if (!isAssignTypeCompatible(type, expression()))
    syntaxError(seIncompatibleTypes);
  if (!ifTokenGetElseError(tkTo, seMissingTo))
    return;
  if (!isAssignTypeCompatible(type, expression()))
    syntaxError(seIncompatibleTypes);
  if (!ifTokenGetElseError(tkDo, seMissingDo))
    return;
  const TokenCodeType endWords[] = {tkEndfor, tkBadToken};
  statementList(endWords);
  if (ifTokenGetElseError(tkEndfor, seMissingEndfor))
    fixupAddressMarker(field);
}

void switchStatement() {
  getToken();
  uint8_t* field = crunchAddressMarker(nullptr);
  const _Type* type = expression();
  // Labels are matched as whole numbers, so only scalars other than real, and enumerations, may be
  // switched on.
  if (!type || type == RealTypePtr || (type->form != formScalar && type->form != formEnumeration)) {
    syntaxError(seIncompatibleTypes);
    return;
  }
  synchronize(FollowSwitchExpressionList);
  ifTokenGet(tkSemicolon);

  CaseItems items;
  uint8_t* closing = nullptr; // the chain of the branches' closing markers
  while (curToken == tkCase) {
    int32_t before = items.count();
    closing = caseBranch(type, items, closing);
    // A branch that added no label made no progress worth repeating, so the loop stops instead of
    // risking the same token again.
    if (items.count() == before || curToken == tkEndOfFile)
      break;
  }
  if (curToken != tkEndswitch) {
    syntaxError(seMissingEndswitch);
    return;
  }
  // The opening marker is settled where the table begins, so this must come before the count is
  // written.
  fixupAddressMarker(field);
  // The table is the count followed by value and offset pairs in written order. "case 1, 2:" alone
  // gives 2, then 1 with its offset, then 2 with the same offset.
  crunchInteger(items.count());
  for (CaseItem* item = items.first(); item; item = item->next) {
    crunchInteger(item->value);
    crunchOffset(item->branch ? item->branch : codeBufferPtr);
  }
  // getToken also writes the token it reads, so the whole table has to be in the buffer before
  // this call.
  getToken();
  // Each call settles one closing marker and returns the one linked before it, from the last
  // branch back to the first, until null.
  for (uint8_t* link = closing; link;)
    link = fixupAddressMarker(link);
}
