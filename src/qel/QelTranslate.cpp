// Translates a code segment into statements and typed expression nodes. The translation reads
// the crunched token stream exactly as the interpreter's statement and expression runners would
// and fixes once what they would decide again on every pass: the type of every value, where each
// variable lies, which calls switch library instances, and how many cells a caller holds on the
// runtime stack when a call starts.

#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>

#include "core/Failure.h"
#include "core/UserHeap.h"
#include "qel/QelCode.h"
#include "qel/QelInterpreter.h"
#include "qel/QelRoutines.h"
#include "qel/QelTree.h"

namespace qeltree {

namespace {

// Owns everything a translation produces. Nodes point to each other with raw pointers, which works
// because appending to a deque leaves its existing elements where they are; a vector would move
// them. byRef is indexed by node reference and holds null for a routine not yet translated.
struct Arena {
  std::deque<Expr> exprs;
  std::deque<Stmt> statements;
  std::deque<Place> places;
  std::deque<Block> blocks;
  std::deque<CallSite> calls;
  std::deque<StdCall> standardCalls;
  std::deque<Routine> routines;
  std::vector<Routine*> byRef;
};

std::unique_ptr<Arena> arena;

// Creates the arena on first use, and again on the first use after clearTranslations.
Arena& theArena() {
  if (!arena)
    arena = std::make_unique<Arena>();
  return *arena;
}

// Thrown from any depth of the recursive reader and caught in routineFor, so the parsing methods
// need no error results.
struct UnreadableCode {};

// Types are told apart by pointer identity, so an enumeration is not an integer here even when it
// has the same size.
bool isInteger(const _Type* type) { return type == IntegerTypePtr; }
bool isReal(const _Type* type) { return type == RealTypePtr; }

// A 4-byte scalar that a frame cell holds whole: integer, real, boolean and enumerations.
bool isWholeCell(const _Type* type) {
  return type && type != CharTypePtr &&
         (type->form == formScalar || type->form == formEnumeration) && type->size == 4;
}

// Turns a native text pointer into a 32-bit cell value: the tag combined with the offset from
// symbolMemory. Null, a closed heap, or text outside QelSymTableHeap gives 0.
uint32_t symbolAddress(const char* text) {
  if (!text || !QelSymTableHeap || !QelSymTableHeap->owns(text))
    return 0;
  return qelSymbolTag |
         static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text) - symbolMemory);
}

// Recursive descent over one routine's code segment. tok_ is the current token and p_ already
// stands behind it, at its operand or at the next token. A parsing method starts with the first
// token of its construct current (or, for variables and calls, with the node just read) and leaves
// the token after the construct current. Keep to this when adding one, or the following method
// misreads operands as tokens.
class Translator {
public:
  // Tracing is sampled once here, so a translation keeps the node forms chosen at that moment.
  // Without code both pointers stay null and the first next() throws.
  explicit Translator(Routine& routine)
      : routine_(routine), node_(routine.node), level_(routine.isModule ? 1 : 2),
        traced_(qelTraceHooks() != nullptr) {
    const auto& info = node_->defnData.routine;
    p_ = info.code;
    end_ = info.code ? info.code + info.codeSize : nullptr;
  }

  // Any of the three end words closes the body, whatever kind of routine it is.
  const Block* body() {
    next();
    expect(tkCode);
    next();
    return block({tkEndfunction, tkEndmodule, tkEndlibrary});
  }

private:
  Routine& routine_;
  _SymTableNode* node_;
  // The level of the routine's own variables: 1 for a module, 2 for a function. Hops and static
  // links are worked out against it.
  int32_t level_;
  // When set, the short forms for local cells, plain returns and constants are not used, and the
  // general or traced nodes take their place.
  bool traced_;
  const uint8_t* p_ = nullptr;
  const uint8_t* end_ = nullptr;
  TokenCodeType tok_ = tkBadToken;

  [[noreturn]] static void unreadable() { throw UnreadableCode{}; }

  // Checks the end before each byte, so a segment that lacks a closing word ends in unreadable()
  // and not in a read past it.
  void next() {
    if (!p_ || p_ >= end_)
      unreadable();
    tok_ = static_cast<TokenCodeType>(*p_++);
  }
  void expect(TokenCodeType token) const {
    if (tok_ != token)
      unreadable();
  }
  // Reads an operand and leaves tok_ alone. Comparing the remaining length avoids forming a
  // pointer beyond the end.
  int32_t readLong() {
    if (end_ - p_ < 4)
      unreadable();
    int32_t value = readCodeLong(p_);
    p_ += 4;
    return value;
  }
  _SymTableNode* readNode() {
    _SymTableNode* node = qelNodeAt(static_cast<QelNodeRef>(readLong()));
    if (!node)
      unreadable();
    return node;
  }
  // The target of an address marker or branch offset whose field starts at `field`.
  const uint8_t* target(const uint8_t* field, int32_t offset) const {
    // Offsets count from 1 at the field's first byte: a field at byte 10 with offset 21 leads to
    // byte 30. The check below keeps the result inside this segment.
    const uint8_t* at = field + offset - 1;
    if (at < node_->defnData.routine.code || at >= end_)
      unreadable();
    return at;
  }
  const uint8_t* addressMarker() {
    expect(tkAddressMarker);
    // Kept before readLong moves p_, because the offset is relative to the field's start.
    const uint8_t* field = p_;
    return target(field, readLong());
  }

  // The returned node stays valid while further nodes are added, so a caller may build its
  // children afterwards.
  Expr* newExpr(EvalFn eval, const _Type* type) {
    Expr& e = theArena().exprs.emplace_back();
    e.eval = eval;
    e.type = type;
    return &e;
  }
  Block* newBlock() { return &theArena().blocks.emplace_back(); }

  // Statements until one of `ends` is current (it stays current).
  const Block* block(std::initializer_list<TokenCodeType> ends) {
    // A nested construct consumes its own closing word, so an end word seen here belongs to this
    // block. The caller looks at tok_ to learn which one it was.
    Block* b = newBlock();
    for (;;) {
      for (TokenCodeType end : ends)
        if (tok_ == end)
          return b;
      b->statements.push_back(statement());
    }
  }

  // Reads an optional marker, chooses the form by the first token, then steps over the separating
  // semicolons.
  const Stmt* statement() {
    Stmt& s = theArena().statements.emplace_back();
    s.exec = execNothing;
    if (tok_ == tkStatementMarker) {
      s.marked = 1;
      // With debug information a marker is followed by 5 bytes, one for the file and four for the
      // line. Reading it under the other setting would shift every later token.
      if (IncludeDebugInfo) {
        if (end_ - p_ < 5)
          unreadable();
        s.file = *p_;
        s.line = readCodeLong(p_ + 1);
        p_ += 5;
      }
      // Points at the statement's first token, behind the marker and its debug bytes.
      s.start = p_;
      next();
    }
    switch (tok_) {
    case tkIdentifier: {
      _SymTableNode* node = readNode();
      if (node->defnKey == dfnFunction)
        callStatement(s, node);
      else
        assignment(s, node);
      break;
    }
    // An empty statement. After a marker the current token may already be the one that ends the
    // enclosing block, so it is left for block() to see; a semicolon is consumed below.
    case tkSemicolon:
    case tkElse:
    case tkUntil:
      break;
    case tkIf:
      ifStatement(s);
      break;
    case tkWhile:
      whileStatement(s);
      break;
    case tkRepeat:
      repeatStatement(s);
      break;
    case tkFor:
      forStatement(s);
      break;
    case tkSwitch:
      switchStatement(s);
      break;
    default:
      // No statement of a compiled module starts otherwise.
      unreadable();
    }
    while (tok_ == tkSemicolon)
      next();
    return &s;
  }

  // `return` of the routine being translated when its result fits a cell.
  bool plainReturn(Stmt& s) {
    // Every refusal must come before the first next(): callStatement then reads the same tokens
    // again through standardCall. A procedure, having no result type, is accepted.
    const _Type* result = node_->typePtr;
    if (traced_ || (result && !isWholeCell(result) && result != CharTypePtr))
      return false;
    next();
    s.exec = execReturn;
    if (tok_ != tkLParen)
      return true;
    next();
    const Expr* value = expression(0);
    expect(tkRParen);
    next();
    // Without a result type the value was read only to get past it, and the statement keeps no
    // expression. With one, an integer returned from a real function is flagged for conversion.
    if (result) {
      s.e1 = value;
      s.realResult = isReal(result) && isInteger(value->type);
    }
    return true;
  }

  void callStatement(Stmt& s, _SymTableNode* function) {
    if (function->defnData.routine.key == rkReturn && plainReturn(s))
      return;
    // Keys 0 and 1 both take the declared path, so a function that is only forward-declared gets a
    // call site too.
    if (function->defnData.routine.key >= firstStandardRoutineKey) {
      s.exec = execStandard;
      s.std = standardCall(function, 0);
    } else {
      s.exec = execCall;
      s.call = declaredCall(function, 0);
    }
  }

  // Picks the cheapest form that fits the target: a scalar in the own frame, an element of a
  // simple array in the own frame, or the general place. Only the first two settle integer-to-real
  // conversion here; execAssign receives the value unconverted.
  void assignment(Stmt& s, _SymTableNode* variable) {
    const Place* target = place(variable, 0);
    expect(tkEqual);
    next();
    const Expr* value = expression(0);
    if (!traced_ && isLocalScalar(*target)) {
      if (isReal(target->type) && isInteger(value->type))
        value = toReal(value);
      s.exec = execAssignLocal;
      s.slot = target->slot;
      s.e1 = value;
      // v = v + e and v = v - e: the variable is read first, as the node would.
      if (isInteger(target->type) && value->a && value->a->eval == evalLocal &&
          value->a->sa == target->slot &&
          (value->eval == integerBinary(opAdd, operandLocal, operandExpr) ||
           value->eval == integerBinary(opAdd, operandLocal, operandConst) ||
           value->eval == integerBinary(opAdd, operandLocal, operandLocal) ||
           value->eval == integerBinary(opSub, operandLocal, operandExpr) ||
           value->eval == integerBinary(opSub, operandLocal, operandConst) ||
           value->eval == integerBinary(opSub, operandLocal, operandLocal))) {
        // The shape is recognised by its evaluation function, since a node stores no operator. For
        // i = i + 1 the function is the one for add, local, constant; the statement becomes an
        // addition to i's slot with the constant 1 as e1. i = 1 + i keeps the plain assignment,
        // because its left operand is not the variable.
        bool add = value->eval == integerBinary(opAdd, operandLocal, operandExpr) ||
                   value->eval == integerBinary(opAdd, operandLocal, operandConst) ||
                   value->eval == integerBinary(opAdd, operandLocal, operandLocal);
        s.exec = add ? execAddToLocal : execSubtractFromLocal;
        s.e1 = value->b;
      }
      return;
    }
    // The element count goes along with the slot and index, so the statement needs no Place when
    // it runs.
    if (!traced_ && isLocalElement(*target)) {
      if (isReal(target->type) && isInteger(value->type))
        value = toReal(value);
      s.exec = execAssignLocalElement;
      s.slot = target->slot;
      s.count = target->subscripts[0].count;
      s.e2 = target->subscripts[0].index;
      s.e1 = value;
      return;
    }
    s.exec = execAssign;
    s.place = target;
    s.e1 = value;
  }

  void ifStatement(Stmt& s) {
    next();
    // The jump target is checked but not used: the blocks are read through to their closing words,
    // so the tree itself holds the structure. Loops treat theirs the same way.
    addressMarker();
    next();
    s.exec = execIf;
    s.e1 = expression(0);
    expect(tkThen);
    next();
    s.body = block({tkElse, tkEndif});
    if (tok_ == tkElse) {
      next();
      addressMarker();
      next();
      s.other = block({tkEndif});
    }
    next();
  }

  void whileStatement(Stmt& s) {
    next();
    addressMarker();
    next();
    s.exec = execWhile;
    s.e1 = expression(0);
    expect(tkDo);
    next();
    s.body = block({tkEndwhile});
    next();
  }

  // Has neither an address marker nor a closing word; the condition after "until" ends the
  // statement, so no final next() is needed.
  void repeatStatement(Stmt& s) {
    next();
    s.exec = execRepeat;
    s.body = block({tkUntil});
    next();
    s.e1 = expression(0);
  }

  void forStatement(Stmt& s) {
    next();
    addressMarker();
    next();
    expect(tkIdentifier);
    _SymTableNode* control = readNode();
    s.exec = execFor;
    s.place = place(control, 0);
    s.byteControl = s.place->type && s.place->type->form == formEnumeration;
    // Only an integer control variable in the own frame gets the short loop. The place is kept in
    // both cases.
    if (!traced_ && isLocalScalar(*s.place) && isInteger(s.place->type)) {
      s.exec = execForLocal;
      s.slot = s.place->slot;
    }
    expect(tkEqual);
    next();
    // The control variable's address stays on the stack while the bounds are computed.
    s.e1 = expression(1);
    expect(tkTo);
    next();
    // By now the control variable's address and the first bound are both waiting, hence 2.
    s.e2 = expression(2);
    expect(tkDo);
    next();
    s.body = block({tkEndfor});
    next();
  }

  // Jumps to the case table first, translates each branch from its start address, and then returns
  // behind the table. p_ therefore moves back and forth here, unlike in the other statements.
  void switchStatement(Stmt& s) {
    next();
    const uint8_t* endswitch = addressMarker();
    next();
    s.exec = execSwitch;
    s.e1 = expression(0);
    s.byteControl = s.e1->type == CharTypePtr;
    // The branches are reached through the case table after "endswitch".
    p_ = endswitch;
    next();
    expect(tkEndswitch);
    int32_t count = readLong();
    // Each entry takes 8 bytes, a label and an offset: with 24 bytes left, at most 3 entries are
    // accepted. A bad count is refused before the loop starts.
    if (count < 0 || count > (end_ - p_) / 8)
      unreadable();
    std::vector<std::pair<const uint8_t*, int32_t>> labels;
    for (int32_t i = 0; i < count; ++i) {
      int32_t label = readLong();
      const uint8_t* field = p_;
      // Each branch offset is relative to its own field, not to the start of the table.
      labels.emplace_back(target(field, readLong()), label);
    }
    const uint8_t* after = p_;
    std::vector<std::pair<const uint8_t*, const Block*>> branches;
    for (const auto& [start, label] : labels) {
      const Block* branch = nullptr;
      // Labels that share a start address share one Block, so a branch with labels 1 and 2 is
      // translated once and appears in two cases.
      for (const auto& known : branches)
        if (known.first == start)
          branch = known.second;
      if (!branch) {
        p_ = start;
        next();
        branch = block({tkEndcase});
        branches.emplace_back(start, branch);
      }
      s.cases.push_back(Case{label, branch});
    }
    // Reading the branches has moved p_, so it goes back behind the table to reach the token after
    // the whole statement.
    p_ = after;
    next();
  }

  // An element of a one-dimensional array of 4-byte values in the running routine's frame.
  bool isLocalElement(const Place& place) const {
    // place.type is the element type here, as place() has already applied the subscript.
    // place.array is false for a reference parameter, so its elements go the general way.
    return place.kind == placeFrame && place.hops == 0 && place.array &&
           place.subscripts.size() == 1 && isWholeCell(place.type) &&
           place.subscripts[0].elementSize == 4;
  }

  bool isLocalScalar(const Place& place) const {
    // Value parameters qualify as well as local variables; a reference parameter does not, since
    // its cell does not hold the value itself.
    return place.kind == placeFrame && place.hops == 0 && !place.reference && !place.array &&
           place.subscripts.empty() && isWholeCell(place.type);
  }

  // A variable whose node was just read; leaves the token after its subscripts current.
  const Place* place(_SymTableNode* variable, int32_t depth) {
    // The reference survives the index expressions below, which may add places of their own.
    Place& pl = theArena().places.emplace_back();
    pl.node = variable;
    pl.slot = variable->defnData.data.slot;
    pl.type = variable->typePtr;
    pl.reference = variable->defnKey == dfnReferenceParameter;
    // Taken from the declared type, before the subscripts narrow pl.type.
    pl.array = !pl.reference && pl.type && pl.type->form == formArray;
    switch (variable->defnData.data.storage) {
    case storageStatic:
      pl.kind = variable->library ? placeLibraryStatic : placeStatic;
      pl.library = variable->library;
      break;
    case storageEternal:
      pl.kind = placeEternal;
      break;
    default:
      pl.kind = placeFrame;
      // Number of static links to follow: a function at level 2 using a module variable of level 1
      // needs 1, its own variables need 0. A result of -1 marks a variable that cannot be reached
      // this way.
      pl.hops = level_ - variable->level;
      // Another library's (or a library's from a module) frame variables have no frame here.
      if (variable->library != node_->library || pl.hops < 0)
        pl.hops = -1;
      break;
    }
    next();
    // a[1,2] and a[1][2] give the same two subscripts. Every subscript records count and element
    // size of its dimension and then narrows the type: for 3 rows of 16 bytes, each with 4
    // integers, they are 3 and 16, then 4 and 4.
    while (tok_ == tkLBracket) {
      do {
        next();
        // One cell deeper than the place itself, so a call inside the index counts it as waiting.
        const Expr* index = expression(depth + 1);
        if (!pl.type || pl.type->form != formArray || !pl.type->elementTypePtr)
          unreadable();
        pl.subscripts.push_back(
            Subscript{index, pl.type->elementCount, pl.type->elementTypePtr->size});
        pl.type = pl.type->elementTypePtr;
      } while (tok_ == tkComma);
      expect(tkRBracket);
      next();
    }
    // Callers may rely on a place having a type.
    if (!pl.type)
      unreadable();
    return &pl;
  }

  const Expr* toReal(const Expr* value) {
    // A constant is converted now: 3 becomes a constant node 3.0, which can still be folded into
    // its parent as a leaf.
    if (value->eval == evalConst) {
      Expr* constant = newExpr(evalConst, RealTypePtr);
      constant->ka.real = static_cast<float>(value->ka.integer);
      return constant;
    }
    Expr* e = newExpr(evalToReal, RealTypePtr);
    e->a = value;
    return e;
  }

  static bool isRelational(TokenCodeType token) {
    return token == tkLt || token == tkLe || token == tkEqualEqual || token == tkNe ||
           token == tkGe || token == tkGt;
  }

  // The default covers ">=" and any token not listed, so call it only with a token already known
  // to be an operator. "/" and "div" share opDiv; arithmetic() decides between integer and real.
  static BinaryOp binaryOp(TokenCodeType token) {
    switch (token) {
    case tkPlus:
      return opAdd;
    case tkMinus:
      return opSub;
    case tkStar:
      return opMul;
    case tkSlash:
    case tkDiv:
      return opDiv;
    case tkMod:
      return opMod;
    case tkAnd:
      return opAnd;
    case tkOr:
      return opOr;
    case tkEqualEqual:
      return opEq;
    case tkNe:
      return opNe;
    case tkLt:
      return opLt;
    case tkLe:
      return opLe;
    case tkGt:
      return opGt;
    default:
      return opGe;
    }
  }

  // An integer node with its leaf operands folded in.
  Expr* integerNode(BinaryOp op, const Expr* left, const Expr* right, const _Type* type) {
    // The evaluation function depends on both operand kinds and is filled in last. Leaf data is
    // copied up so that it can be read without visiting the child: i + 1 has i's slot in sa and 1
    // in kb. The child pointers are kept too, and assignment() depends on them.
    Expr* e = newExpr(nullptr, type);
    OperandKind l = operandKind(left);
    OperandKind r = operandKind(right);
    e->a = left;
    e->b = right;
    e->ka = left->ka;
    e->sa = left->sa;
    e->kb = right->ka;
    e->sb = right->sa;
    e->eval = integerBinary(op, l, r);
    return e;
  }

  static OperandKind operandKind(const Expr* operand) {
    if (operand->eval == evalConst)
      return operandConst;
    if (operand->eval == evalLocal)
      return operandLocal;
    return operandExpr;
  }

  Expr* realNode(BinaryOp op, const Expr* left, const Expr* right, const _Type* type) {
    Expr* e = newExpr(nullptr, type);
    // Conversion comes before the kinds are taken: in x * 2 the 2 becomes a constant 2.0 and still
    // counts as a constant operand, while an integer variable becomes a conversion node and counts
    // as a general expression.
    e->a = isInteger(left->type) ? toReal(left) : left;
    e->b = isInteger(right->type) ? toReal(right) : right;
    e->ka = e->a->ka;
    e->sa = e->a->sa;
    e->kb = e->b->ka;
    e->sb = e->b->sa;
    e->eval = realBinary(op, operandKind(e->a), operandKind(e->b));
    return e;
  }

  const Expr* arithmetic(TokenCodeType token, const Expr* left, const Expr* right) {
    BinaryOp op = binaryOp(token);
    switch (op) {
    case opAnd:
    case opOr:
      return integerNode(op, left, right, BooleanTypePtr);
    case opMod:
      return integerNode(op, left, right, IntegerTypePtr);
    case opDiv:
      // "div" gives an integer whatever its operands; "/" does so only for two integers. So 7 / 2
      // is an integer node and 7 / 2.0 a real one.
      if (token == tkDiv || (isInteger(left->type) && isInteger(right->type)))
        return integerNode(op, left, right, IntegerTypePtr);
      return realNode(op, left, right, RealTypePtr);
    default:
      if (isInteger(left->type) && isInteger(right->type))
        return integerNode(op, left, right, IntegerTypePtr);
      return realNode(op, left, right, RealTypePtr);
    }
  }

  const Expr* compare(TokenCodeType token, const Expr* left, const Expr* right) {
    BinaryOp op = binaryOp(token);
    // Tested first so that a mixed comparison such as 1 < 2.5 is made on reals. What matches none
    // of the special cases is compared as integer cells.
    if (isReal(left->type) || isReal(right->type))
      return realNode(op, left, right, BooleanTypePtr);
    if (isCharArray(left->type) && isCharArray(right->type)) {
      Expr* e = newExpr(textCompare(op), BooleanTypePtr);
      e->a = left;
      e->b = right;
      return e;
    }
    if (left->type == CharTypePtr) {
      Expr* e = newExpr(byteCompare(op), BooleanTypePtr);
      e->a = left;
      e->b = right;
      return e;
    }
    return integerNode(op, left, right, BooleanTypePtr);
  }

  // depth is the number of cells the caller already holds on the runtime stack. A right operand
  // gets one more, as the left value waits for it: in a + b * f(x), started at 0, f is called with
  // 2 pending. The count ends up in CallSite::pending.
  const Expr* expression(int32_t depth) {
    const Expr* left = simpleExpression(depth);
    // One relational operator at most; a second one stays current and must suit the caller.
    if (!isRelational(tok_))
      return left;
    TokenCodeType op = tok_;
    next();
    const Expr* right = simpleExpression(depth + 1);
    return compare(op, left, right);
  }

  const Expr* simpleExpression(int32_t depth) {
    // The sign covers the first term only: -a * b + c negates the product a * b and then adds c. A
    // plus sign is dropped.
    TokenCodeType sign = tkBadToken;
    if (tok_ == tkPlus || tok_ == tkMinus) {
      sign = tok_;
      next();
    }
    const Expr* value = term(depth);
    if (sign == tkMinus) {
      if (value->eval == evalConst) {
        // Integers are negated as unsigned values, so the smallest one wraps to itself without
        // signed overflow. Traced constants have another evaluation function and are not folded
        // here.
        Expr* constant = newExpr(evalConst, value->type);
        if (isReal(value->type))
          constant->ka.real = -value->ka.real;
        else
          constant->ka.integer =
              static_cast<int32_t>(0u - static_cast<uint32_t>(value->ka.integer));
        value = constant;
      } else {
        Expr* negated = newExpr(isReal(value->type) ? evalNegReal : evalNegInteger, value->type);
        negated->a = value;
        value = negated;
      }
    }
    while (tok_ == tkPlus || tok_ == tkMinus || tok_ == tkOr) {
      TokenCodeType op = tok_;
      next();
      value = arithmetic(op, value, term(depth + 1));
    }
    return value;
  }

  const Expr* term(int32_t depth) {
    const Expr* value = factor(depth);
    // Groups from the left: 8 / 4 / 2 is (8 / 4) / 2.
    while (tok_ == tkStar || tok_ == tkSlash || tok_ == tkDiv || tok_ == tkMod || tok_ == tkAnd) {
      TokenCodeType op = tok_;
      next();
      value = arithmetic(op, value, factor(depth + 1));
    }
    return value;
  }

  const Expr* constant(_SymTableNode* node) {
    // A named constant takes its text from defnData.constant.text, whereas a string literal in
    // factor() takes it from the node's name.
    Expr* e = newExpr(evalConst, node->typePtr);
    if (isCharArray(node->typePtr))
      e->ka.address = symbolAddress(node->defnData.constant.text);
    else if (isReal(node->typePtr))
      e->ka.real = node->defnData.constant.real;
    else if (node->typePtr == CharTypePtr)
      e->ka.integer = node->defnData.constant.integer & 0xFF;
    else
      e->ka.integer = node->defnData.constant.integer;
    if (!node->typePtr)
      unreadable();
    return e;
  }

  const Expr* factor(int32_t depth) {
    switch (tok_) {
    case tkIdentifier: {
      _SymTableNode* node = readNode();
      if (node->defnKey == dfnFunction) {
        if (node->defnData.routine.key >= firstStandardRoutineKey) {
          const StdCall* call = standardCall(node, depth);
          const QelRoutineSignature* signature = call->signature;
          // A standard routine without a signature or a result type cannot stand in an expression
          // and is refused below.
          Expr* e = newExpr(evalStandard, signature ? resultTypeOf(signature->result) : nullptr);
          e->std = call;
          if (!e->type)
            unreadable();
          return e;
        }
        const CallSite* call = declaredCall(node, depth);
        Expr* e = newExpr(evalCall, node->typePtr);
        e->call = call;
        if (!e->type)
          unreadable();
        return e;
      }
      if (node->defnKey == dfnConstant) {
        next();
        const Expr* value = constant(node);
        if (!traced_)
          return value;
        // The traced form keeps the value and adds a place that carries nothing but the constant's
        // node, so the node is still known at run time.
        Expr* e = newExpr(evalConstantTraced, value->type);
        e->ka = value->ka;
        Place& pl = theArena().places.emplace_back();
        pl.node = node;
        e->place = &pl;
        return e;
      }
      const Place* pl = place(node, depth);
      // These short forms copy what they need out of the place, so the expression does not refer
      // to it.
      if (!traced_ && isLocalScalar(*pl)) {
        Expr* e = newExpr(evalLocal, pl->type);
        e->sa = pl->slot;
        return e;
      }
      if (!traced_ && isLocalElement(*pl)) {
        Expr* e = newExpr(evalLocalElement, pl->type);
        e->sa = pl->slot;
        e->sb = pl->subscripts[0].count;
        e->a = pl->subscripts[0].index;
        return e;
      }
      Expr* e = newExpr(traced_ ? evalPlaceTraced : evalPlace, pl->type);
      e->place = pl;
      return e;
    }
    case tkNumber:
    case tkString: {
      _SymTableNode* node = readNode();
      next();
      Expr* e = newExpr(evalConst, node->typePtr);
      if (node->typePtr == CharTypePtr)
        e->ka.integer = node->defnData.constant.integer & 0xFF;
      else if (isCharArray(node->typePtr))
        e->ka.address = symbolAddress(node->name);
      else if (isReal(node->typePtr))
        e->ka.real = node->defnData.constant.real;
      else
        e->ka.integer = node->defnData.constant.integer;
      if (!node->typePtr)
        unreadable();
      return e;
    }
    case tkLParen: {
      next();
      // Parentheses leave no node behind, and the depth is unchanged because nothing new is
      // waiting.
      const Expr* value = expression(depth);
      expect(tkRParen);
      next();
      return value;
    }
    case tkNot: {
      next();
      // Takes a single factor, so not a and b means (not a) and b. The result keeps the operand's
      // type.
      const Expr* operand = factor(depth);
      if (!operand->type || operand->type->form == formArray)
        unreadable();
      Expr* e = newExpr(isReal(operand->type) ? evalNotReal : evalNotInteger, operand->type);
      e->a = operand;
      return e;
    }
    default:
      unreadable();
    }
  }

  // The arguments of a declared routine whose node was just read.
  const CallSite* declaredCall(_SymTableNode* function, int32_t depth) {
    CallSite& site = theArena().calls.emplace_back();
    site.function = function;
    site.pending = depth;
    site.libraryCall = function->library && function->library != node_->library;
    // The level at which the called routine runs. A module at level 1 calling its function gets 2,
    // one above its own, and links to the current frame; a function at level 2 calling its
    // neighbour also gets 2 and passes on its own static link.
    int32_t newLevel = function->level + 1;
    if (site.libraryCall)
      site.link = linkNull;
    else if (newLevel == level_ + 1)
      site.link = linkCurrentFrame;
    else if (newLevel == level_)
      site.link = linkOwnStaticLink;
    else
      site.link = linkError;
    // Set for array results only.
    if (function->typePtr && function->typePtr->form == formArray)
      site.resultBytes = function->typePtr->size;
    next();
    if (tok_ != tkLParen)
      return &site;
    // Formals are walked in step with the arguments; an argument without a formal makes the code
    // unreadable.
    _SymTableNode* formal = function->defnData.routine.params;
    do {
      next();
      if (!formal)
        unreadable();
      Argument argument;
      if (formal->defnKey == dfnReferenceParameter) {
        expect(tkIdentifier);
        argument.reference = place(readNode(), 0);
      } else {
        // Depth starts again at 0 for each argument of a declared routine, while standard routines
        // pass the outer depth on.
        argument.value = expression(0);
        const _Type* type = formal->typePtr;
        argument.toReal = isReal(type) && isInteger(argument.value->type);
        // Both sizes are recorded, since the value's array may differ in length from the formal's.
        if (type && type->form == formArray) {
          argument.arrayBytes = type->size;
          argument.sourceBytes = argument.value->type ? argument.value->type->size : 0;
        }
      }
      site.args.push_back(argument);
      formal = formal->next;
    } while (tok_ == tkComma);
    expect(tkRParen);
    next();
    return &site;
  }

  // The arguments of a standard routine whose node was just read, as its signature has them.
  const StdCall* standardCall(_SymTableNode* routine, int32_t depth) {
    StdCall& call = theArena().standardCalls.emplace_back();
    call.key = routine->defnData.routine.key;
    call.signature = findRoutineSignature(call.key);
    next();
    // Return is handled apart from the signatures because its argument is optional and its type
    // depends on the enclosing function.
    if (call.key == rkReturn) {
      if (tok_ == tkLParen) {
        next();
        StdArgument argument;
        argument.value = expression(depth);
        call.args.push_back(argument);
        call.hasReturnValue = true;
        expect(tkRParen);
        next();
      }
      return &call;
    }
    // With no signature or no arguments the call ends at its name, and no parentheses are read.
    const char* kinds = call.signature ? call.signature->arguments : nullptr;
    if (!kinds || !*kinds)
      return &call;
    expect(tkLParen);
    // One letter per argument. The next() in the loop steps over the opening parenthesis the first
    // time and over a comma after that.
    for (const char* kind = kinds; *kind; ++kind) {
      next();
      StdArgument argument;
      argument.kind = *kind;
      bool byReference = *kind == qelArg::stringVariable || *kind == qelArg::integerArray ||
                         *kind == qelArg::realArray || *kind == qelArg::integerVariable ||
                         *kind == qelArg::realVariable;
      if (byReference) {
        expect(tkIdentifier);
        argument.reference = place(readNode(), depth);
      } else {
        argument.value = expression(depth);
      }
      call.args.push_back(argument);
      // kind[1] is the following letter or the terminating zero, so a comma is required only
      // between arguments.
      if (kind[1])
        expect(tkComma);
    }
    expect(tkRParen);
    next();
    return &call;
  }
};

} // namespace

// Returns the cached translation or makes one. Calls in the body record only the called node, so
// translating a recursive routine does not come back here.
Routine* routineFor(_SymTableNode* node) {
  Arena& a = theArena();
  if (node->ref < a.byRef.size() && a.byRef[node->ref])
    return a.byRef[node->ref];
  Routine& routine = a.routines.emplace_back();
  routine.node = node;
  routine.isModule = node->defnKey == dfnModule;
  std::vector<_SymTableNode*> frameLocals;
  // Static and eternal variables are left out: their slots do not number frame cells.
  for (_SymTableNode* local = node->defnData.routine.locals; local; local = local->next)
    if (local->defnData.data.storage == storageFrame)
      frameLocals.push_back(local);
  // Locals must follow the parameters without gaps, in list order: with 2 parameter cells the
  // first has slot 6 and the next 7. An array takes one slot as well, and its byte size is noted
  // in LocalVar.
  int32_t expectedSlot = 4 + node->defnData.routine.paramCells;
  for (_SymTableNode* local : frameLocals) {
    if (local->defnData.data.slot != expectedSlot++) {
      Fatal(0, " Qel: Unreadable frame of routine ");
      // Ends the translation even when Fatal returns.
      throw ExecutionAbort{};
    }
    const _Type* type = local->typePtr;
    routine.locals.push_back(LocalVar{type && type->form == formArray ? type->size : 0});
  }
  try {
    routine.body = Translator(routine).body();
  } catch (const UnreadableCode&) {
    Fatal(0, " Qel: Unreadable code segment ");
    throw ExecutionAbort{};
  }
  // Entered only after the body was read in full, so a failed translation is tried again on the
  // next request. New slots are null, meaning not translated.
  if (a.byRef.size() <= node->ref)
    a.byRef.resize(node->ref + 1, nullptr);
  a.byRef[node->ref] = &routine;
  return &routine;
}

// Every Routine pointer handed out by routineFor becomes invalid, along with its whole tree, so
// nothing may still be running one.
void clearTranslations() { arena.reset(); }

} // namespace qeltree
