/*
 * Builds a settings file in memory as one growing string: the header line goes in at construction,
 * each call appends its text at the end, and finish() adds the closing line and returns the bytes.
 * Nothing is reordered or checked for duplicates, so call order is file order, and a block's
 * heading has to be written before its keys. The array writers turn their values into text first
 * and share one routine that wraps long lines.
 */
#pragma once
// Ovt settings text as the generator writes it: blocks and typed keys line by line, arrays
// wrapped over several lines as the reader follows them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class OvtText {
public:
  OvtText() : text("VAReza \r\n") {}

  void block(const std::string& name) { text += "[" + name + "]\r\n"; }
  void whole(const std::string& key, int32_t value) {
    text += "l " + key + "=" + std::to_string(value) + "\r\n";
  }
  void real(const std::string& key, double value) {
    text += "f " + key + "=" + number(value) + "\r\n";
  }
  // The value is not range-checked here or in the other narrow writers; the caller keeps it within
  // the tag's width.
  void small(const std::string& key, int32_t value) {
    text += "c " + key + "=" + std::to_string(value) + "\r\n";
  }
  // A 16-bit integer ("s").
  void shortWhole(const std::string& key, int32_t value) {
    text += "s " + key + "=" + std::to_string(value) + "\r\n";
  }
  // Unsigned longs and bytes ("ul", "uc"), strings ("st") and booleans ("b").
  void unsignedWhole(const std::string& key, int64_t value) {
    text += "ul " + key + "=" + std::to_string(value) + "\r\n";
  }
  void byte(const std::string& key, int32_t value) {
    text += "uc " + key + "=" + std::to_string(value) + "\r\n";
  }
  // The value is copied between the quotes without any escaping.
  void string(const std::string& key, const std::string& value) {
    text += "st " + key + "=\"" + value + "\"\r\n";
  }
  void flag(const std::string& key, bool value) {
    text += "b " + key + "=" + (value ? "TRUE" : "FALSE") + "\r\n";
  }
  void bytes(const std::string& key, const std::vector<int32_t>& values) {
    std::vector<std::string> texts;
    for (int32_t v : values)
      texts.push_back(std::to_string(v));
    array("uc", key, texts);
  }
  void wholes(const std::string& key, const std::vector<int32_t>& values) {
    std::vector<std::string> texts;
    for (int32_t v : values)
      texts.push_back(std::to_string(v));
    array("l", key, texts);
  }
  void reals(const std::string& key, const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double v : values)
      texts.push_back(number(v));
    array("f", key, texts);
  }
  void smalls(const std::string& key, const std::vector<int32_t>& values) {
    std::vector<std::string> texts;
    for (int32_t v : values)
      texts.push_back(std::to_string(v));
    array("c", key, texts);
  }
  // Call once, last: every call appends another end line.
  std::vector<uint8_t> finish() {
    text += "OVTend \r\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }

private:
  static std::string number(double value) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 0.0 becomes 0, 1234567 becomes
    // 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  // The count comes first and every value, even the last, is followed by a comma: {1, 2} under key
  // A with tag l gives "l[2] A=1,2,". An empty list leaves "l[0] A=".
  void array(const std::string& tag, const std::string& key,
             const std::vector<std::string>& values) {
    std::string line = tag + "[" + std::to_string(values.size()) + "] " + key + "=";
    for (const std::string& v : values) {
      // The 1 is the comma; the limit of 200 leaves out the line ending. Continuation lines carry
      // values only, without tag or key.
      if (line.size() + v.size() + 1 > 200) {
        text += line + "\r\n";
        line.clear();
      }
      line += v + ",";
    }
    text += line + "\r\n";
  }

  std::string text;
};
