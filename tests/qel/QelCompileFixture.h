/*
 * Runs Qel sources through the engine for tests and hands back the results as error numbers,
 * symbol nodes and raw code bytes. SetUp installs the throwing error hook and the in-memory
 * sources before it starts the engine. Text then goes in through add or compileText, and the
 * returned handle leads through moduleNode to a module's functions and code. The module registry
 * and node table are global to the engine, so these lookups read whatever the latest start and
 * compile left there. CodeBytes builds the byte sequence to compare with.
 */
#pragma once
// Compiles Qel sources from an in-memory folder on a fresh engine per test. Script errors
// throw QelScriptError, so a test can name the error a source must raise.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qel/QelCode.h"
#include "qel/QelEngine.h"
#include "qel/QelError.h"
#include "qel/QelSource.h"
#include "qel/QelSymbols.h"

struct QelEngineLimits {
  uint32_t codeBlockSize = qelDefaultMaxCodeBlockSize;
  uint32_t runTimeStackSize = qelDefaultRunTimeStackSize;
  uint32_t stackHeapSize = qelDefaultStackHeapSize;
  uint32_t maxModules = qelDefaultMaxRegisteredModules;
  uint32_t maxStatics = qelDefaultMaxStaticVariables;
  bool debugInfo = false;
};

class QelCompileFixture : public ::testing::Test {
protected:
  void SetUp() override {
    previousHook_ = setQelErrorHook(throwQelScriptError);
    previousSources_ = setQelSourceProvider(&sources_);
    start();
  }

  // Undoes SetUp in reverse order. The provider points at sources_, a member that dies with the
  // fixture, so it has to be withdrawn here.
  void TearDown() override {
    QELi_close();
    setQelSourceProvider(previousSources_);
    setQelErrorHook(previousHook_);
  }

  // Restarts the engine with other limits.
  void start(const QelEngineLimits& limits = {}) {
    QELi_init(qelDefaultSymbolTableHeapSize, limits.stackHeapSize, qelDefaultCodeHeapSize,
              limits.runTimeStackSize, limits.codeBlockSize, limits.maxModules, limits.maxStatics,
              nullptr, limits.debugInfo, false);
  }

  void add(const std::string& name, const std::string& text) { sources_.add(name, text); }

  int32_t compile(const std::string& name) {
    // The engine takes a writable char pointer, so it gets a local copy and the caller's name
    // stays as it was.
    std::string buffer = name;
    return QELi_preProcess(buffer.data(), nullptr, nullptr, nullptr, 0);
  }
  int32_t compileText(const std::string& text, const std::string& name = "main.qel") {
    add(name, text);
    return compile(name);
  }
  int32_t loadLibrary(const std::string& name) {
    std::string buffer = name;
    return QELi_loadLibrary(buffer.data(), nullptr, nullptr, nullptr, 0);
  }

  // The syntax error number a source raises, -1 when it compiles. `report` gets the line.
  int32_t errorOf(const std::string& text, std::string* report = nullptr) {
    // Only QelScriptError is turned into a number; another exception type passes through and fails
    // the test. When the text compiles, report is left untouched.
    try {
      compileText(text);
    } catch (const QelScriptError& error) {
      if (report)
        *report = error.what();
      return error.number;
    }
    return -1;
  }

  static _SymTableNode* moduleNode(int32_t handle) {
    return handle >= 0 && handle < NumModulesRegistered ? ModuleRegistry[handle].moduleIdPtr
                                                        : nullptr;
  }

  // Copies the bytes out, so the result does not depend on the engine's code memory. A null
  // routine or one without code gives an empty vector.
  static std::vector<uint8_t> codeOf(const _SymTableNode* routine) {
    if (!routine || !routine->defnData.routine.code)
      return {};
    const uint8_t* code = routine->defnData.routine.code;
    return {code, code + routine->defnData.routine.codeSize};
  }

  static std::vector<uint8_t> bodyOf(int32_t handle) { return codeOf(moduleNode(handle)); }

  static _SymTableNode* functionOf(int32_t handle, const char* name) {
    _SymTableNode* module = moduleNode(handle);
    return module ? searchSymTable(name, module->defnData.routine.symTable) : nullptr;
  }

  // The reference of the only node with this name (identifiers and literal texts alike).
  static QelNodeRef refOf(const char* name) {
    // References start at 1 and run up to qelNodeCount() inclusive. A duplicate name records a
    // test failure without stopping, and the last match is returned.
    QelNodeRef found = noNodeRef;
    for (QelNodeRef ref = 1; ref <= qelNodeCount(); ++ref) {
      const _SymTableNode* node = qelNodeAt(ref);
      if (node && node->name && std::strcmp(node->name, name) == 0) {
        EXPECT_EQ(found, noNodeRef) << "more than one node named " << name;
        found = ref;
      }
    }
    EXPECT_NE(found, noNodeRef) << "no node named " << name;
    return found;
  }

  QelMemorySources sources_;

private:
  QelErrorHook previousHook_ = nullptr;
  QelSourceProvider* previousSources_ = nullptr;
};

// Builds expected code bytes.
class CodeBytes {
public:
  CodeBytes& token(uint8_t code) {
    bytes.push_back(code);
    return *this;
  }
  CodeBytes& node(uint8_t code, QelNodeRef ref) {
    token(code);
    return longValue(static_cast<int32_t>(ref));
  }
  // Appends four bytes, lowest first: 0x01020304 becomes 04 03 02 01. The unsigned cast keeps the
  // shift well defined for negative values, so -1 gives four FF bytes.
  CodeBytes& longValue(int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    return *this;
  }
  // One byte without debug info, six with it: the marker, the file number and the four-byte line.
  CodeBytes& statement(bool debugInfo, int32_t line, uint8_t file = 0) {
    token(tkStatementMarker);
    if (debugInfo) {
      token(file);
      longValue(line);
    }
    return *this;
  }
  size_t size() const { return bytes.size(); }
  std::vector<uint8_t> bytes;
};
