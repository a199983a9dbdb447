#pragma once
// Compiles and runs Qel modules on a fresh engine per test. `print` output is collected in
// printed(); run-time errors throw QelScriptError, Fatal paths throw FailureRaised.

#include <string>
#include <vector>

#include "QelCompileFixture.h"
#include "qel/QelInterpreter.h"
#include "support/FailureCapture.h"

class QelRunFixture : public QelCompileFixture {
protected:
  void SetUp() override {
    QelCompileFixture::SetUp();
    lines().clear();
    previousSink_ = setQelPrintSink([](const char* text) { lines().push_back(text); });
  }

  void TearDown() override {
    for (QelModule* instance : instances_) {
      instance->destroy();
      delete instance;
    }
    instances_.clear();
    setQelPrintSink(previousSink_);
    QelCompileFixture::TearDown();
  }

  static std::vector<std::string>& lines() {
    static std::vector<std::string> collected;
    return collected;
  }
  const std::vector<std::string>& printed() const { return lines(); }

  QelModule* instanceOf(int32_t handle, const char* name = "test") {
    auto* instance = new QelModule;
    EXPECT_EQ(instance->init(handle), 0);
    instance->setName(name);
    instances_.push_back(instance);
    return instance;
  }

  // Compiles `text` as a module (print and assert switched on) and makes one instance.
  QelModule* load(const std::string& text, const std::string& name = "main.qel") {
    return instanceOf(compileText("#print_on\n#assert_on\n" + text, name));
  }

  // Runs a module body of statements with the given declarations; returns the printed lines.
  std::vector<std::string> runBody(const std::string& declarations, const std::string& body) {
    QelModule* module = load("module m; " + declarations + " code " + body + " endmodule.");
    module->execute(nullptr);
    return printed();
  }

  // The run-time error number a body raises, -1 when it runs through.
  int32_t runtimeErrorOf(const std::string& declarations, const std::string& body) {
    try {
      runBody(declarations, body);
    } catch (const QelScriptError& error) {
      EXPECT_EQ(error.kind, QelErrorKind::runtime) << error.what();
      return error.number;
    }
    return -1;
  }

private:
  QelPrintSink previousSink_ = nullptr;
  std::vector<QelModule*> instances_;
};
