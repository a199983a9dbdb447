#pragma once
// An Ovt text held as blocks of key lines, so that a test can take out a block or a key, or
// change one line, of an otherwise valid file before writing it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

struct OvtBlocks {
  struct Block {
    std::string name;
    std::vector<std::string> lines; // "l Key=1" and the like
  };
  std::vector<Block> blocks;

  OvtBlocks& add(const std::string& name, std::vector<std::string> lines) {
    blocks.push_back({name, std::move(lines)});
    return *this;
  }

  Block* find(const std::string& name) {
    for (Block& block : blocks)
      if (block.name == name)
        return &block;
    return nullptr;
  }

  // The key of a line: between the type tag's blank and the "=".
  static std::string keyOf(const std::string& line) {
    const size_t blank = line.find(' ');
    const size_t equals = line.find('=');
    if (blank == std::string::npos || equals == std::string::npos || equals < blank)
      return {};
    return line.substr(blank + 1, equals - blank - 1);
  }

  OvtBlocks& eraseBlock(const std::string& name) {
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [&](const Block& block) { return block.name == name; }),
                 blocks.end());
    return *this;
  }

  OvtBlocks& eraseKey(const std::string& block, const std::string& key) {
    if (Block* found = find(block))
      found->lines.erase(
          std::remove_if(found->lines.begin(), found->lines.end(),
                         [&](const std::string& line) { return keyOf(line) == key; }),
          found->lines.end());
    return *this;
  }

  // Replaces the line of the same key, or appends it (and the block when missing).
  OvtBlocks& set(const std::string& block, const std::string& line) {
    Block* found = find(block);
    if (found == nullptr) {
      blocks.push_back({block, {}});
      found = &blocks.back();
    }
    for (std::string& existing : found->lines)
      if (keyOf(existing) == keyOf(line)) {
        existing = line;
        return *this;
      }
    found->lines.push_back(line);
    return *this;
  }

  std::string text() const {
    std::string out = "VAReza\r\n";
    for (const Block& block : blocks) {
      out += "[" + block.name + "]\r\n";
      for (const std::string& line : block.lines)
        out += line + "\r\n";
    }
    return out + "OVTend\r\n";
  }
};
