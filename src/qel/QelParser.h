#pragma once
// The Qel parser: a one-pass recursive-descent compiler over the scanner's tokens. It enters
// declarations into the symbol tables, checks the type of every expression and, inside code
// blocks, completes the code the scanner writes (node references, statement and address
// markers, switch tables). It stops at the first syntax error; should an error report return,
// every construct still ends without reading or writing out of bounds.

#include <cstdint>

#include "qel/QelSymbols.h"
#include "qel/QelToken.h"

// Parser state.
extern _SymTableNode* CurModuleIdPtr;  // the module being compiled
extern _SymTableNode* CurRoutineIdPtr; // the routine being compiled (the module at its level)
extern int32_t NumStaticVariables;
extern int32_t* StaticVariablesSizes;
extern int32_t MaxStaticVariables;
extern int32_t eternalOffset; // eternal cells taken so far in this engine run

// Statements, parentheses and other nested constructs deeper than this are "Nesting too deep",
// so a hostile source cannot exhaust the native stack.
inline constexpr int32_t maxParseNesting = 100;
extern int32_t parseNesting;

// Token lists (ended by tkBadToken).
extern const TokenCodeType statementStartList[];
extern const TokenCodeType statementEndList[];
extern const TokenCodeType declarationStartList[];
extern const TokenCodeType followHeaderList[];
extern const TokenCodeType followRoutineList[];
extern const TokenCodeType followModuleIdList[];
extern const TokenCodeType followFunctionIdList[];
extern const TokenCodeType followModuleDeclsList[];
extern const TokenCodeType followRoutineDeclsList[];
extern const TokenCodeType followDeclarationList[];
extern const TokenCodeType followVariablesList[];
extern const TokenCodeType followVarBlockList[];
extern const TokenCodeType FollowSwitchExpressionList[];
extern const TokenCodeType FollowCaseLabelList[];
extern const TokenCodeType CaseLabelStartList[];
extern const TokenCodeType relationalOperatorList[];
extern const TokenCodeType addOperatorList[];
extern const TokenCodeType multiplyOperatorList[];

// Checking.
bool tokenIn(const TokenCodeType* list);
// Syntax error 15 "Unexpected token" (4 at the end of file) when curToken is in none of the
// lists given.
void synchronize(const TokenCodeType* list1, const TokenCodeType* list2 = nullptr,
                 const TokenCodeType* list3 = nullptr);
void ifTokenGet(TokenCodeType token);
// Reads the next token when the current one is `token`, else syntax error `error`. True when
// the token was there.
bool ifTokenGetElseError(TokenCodeType token, int32_t error);
// The ";" after a header or declaration: synchronize with `follow` and the start lists, read
// the ";", or error 20 "Missing semi-colon" when a declaration or statement follows without it.
void expectSemicolon(const TokenCodeType* follow);

// Counts one level of nesting while it lives; ok() is false (after "Nesting too deep") when
// the limit is reached, and the construct must then end at once.
class ParseNesting {
public:
  ParseNesting();
  ~ParseNesting();
  ParseNesting(const ParseNesting&) = delete;
  ParseNesting& operator=(const ParseNesting&) = delete;
  bool ok() const { return counted_; }

private:
  bool counted_;
};

// The whole source: header, declarations, body, end word and ".". Reads the first token itself.
// Returns the module node.
_SymTableNode* parseModule();

// Declarations.
void declarations(_SymTableNode* routine, bool functionsAllowed);
void constDefinitions();
void doConst(_SymTableNode* constant);
void typeDefinitions();
_Type* doType();
_Type* enumerationType();
// Parses "[" dimension {"," dimension} "]" over `elementType` and returns the outermost array.
_Type* arrayType(_Type* elementType);
void varDeclarations(_SymTableNode* routine);
void routine();
void formalParamList(_SymTableNode* routine);
// The ": type identifier" of a module or function header, ":" current: the result type.
void routineResultType(_SymTableNode* routine);
// "code" statements end word, the routine's code segment; `missing` is the error for a
// missing end word.
void codeBlock(_SymTableNode* routine, TokenCodeType endWord, int32_t missing);

// Statements.
void statement();
// Statements until curToken is one of `endWords` (which stays current).
void statementList(const TokenCodeType* endWords);
void assignmentStatement(_SymTableNode* target);
void ifStatement();
void whileStatement();
void repeatStatement();
void forStatement();
void switchStatement();

// Expressions; each returns the expression's type (null for a procedure call).
_Type* expression();
_Type* simpleExpression();
_Type* term();
_Type* factor();
// A variable whose identifier (written with its node) is current; parses its subscripts.
_Type* variable(_SymTableNode* node);
_Type* arraySubscriptList(_Type* type);
// A call whose routine identifier (written with its node) is current.
_Type* routineCall(_SymTableNode* routine);
_Type* declaredRoutineCall(_SymTableNode* routine);
void actualParamList(_SymTableNode* routine);
// The current identifier as a variable that a callee writes through: a variable or parameter
// with its subscripts (else error 41 "Invalid reference parameter"). Returns its type.
_Type* referenceArgument();

// Type rules.
bool isAssignTypeCompatible(const _Type* target, const _Type* value);
// Error 16 unless the operands may be compared; the result is boolean.
_Type* checkRelationalOpTypes(const _Type* left, const _Type* right);
bool isNumericType(const _Type* type);
bool isVariableNode(const _SymTableNode* node);
