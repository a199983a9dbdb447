// Every game message codec writes its fields at their fixed offsets, reads back what it wrote,
// and refuses bytes of the wrong form or length with the reason the dispatcher counts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/GameMessageTable.h"
#include "net/GameMessages.h"
#include "net/KzMessageHeader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One codec, a filled message and the bytes it must travel as.
struct CodecCase {
  const char* name;
  uint16_t type;
  bool hasText; // the last field is a zero-terminated text
  // Returns the length of the encoded message, or 0 when the message is refused; the second
  // argument is the room in the buffer.
  std::function<uint32_t(uint8_t*, uint32_t)> encode;
  // Hands back the decoder's verdict. The third argument receives the re-encoded message when that
  // verdict is None and is left untouched otherwise, so read it after checking the result.
  std::function<GameDrop(const uint8_t*, uint32_t, Bytes&)> decodeAndEncode;
  Bytes expected;
};

// Hides the message type M behind two plain functions, so that one loop can drive codecs with
// unrelated field sets. The lambda holds its own copy of the message, so changing the caller's
// variable afterwards does not alter the row.
template <class M> CodecCase codec(const char* name, bool hasText, M message, Bytes expected) {
  CodecCase row{name, M::type, hasText, nullptr, nullptr, std::move(expected)};
  row.encode = [message](uint8_t* out, uint32_t capacity) { return message.encode(out, capacity); };
  row.decodeAndEncode = [](const uint8_t* in, uint32_t size, Bytes& again) {
    // A fresh message per call: a field that decode fails to fill keeps its default and shows up
    // as a difference in the re-encoded bytes.
    M decoded;
    const GameDrop drop = decoded.decode(in, size);
    if (drop == GameDrop::None) {
      // The 0xEE filler makes a byte that the encoder counts but never sets stand out; a zero
      // filler could pass for a real zero field. A refused encode returns 0, which leaves the
      // vector empty.
      again.assign(kzMessageCapacity, 0xEE);
      again.resize(decoded.encode(again.data(), kzMessageCapacity));
    }
    return drop;
  };
  return row;
}

// The guaranteed header of a type with zero send counts, then the payload.
Bytes guaranteed(uint16_t type, Bytes payload) {
  // Type 13 gives 0D 10 and six zeros, so the payload starts at offset 8. The cast keeps just the
  // low byte of the type, so this helper suits types below 256.
  Bytes out{static_cast<uint8_t>(type), 0x10, 0, 0, 0, 0, 0, 0};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Builds the rows anew on each call, so a test may alter its copies freely. The expected bytes are
// written out by hand instead of coming from an encoder, which lets them catch an encoder and a
// decoder that share the same mistake. A new codec gets its checks by adding a row here; types 14,
// 18 and 22 to 31 have none and appear just in the sender table below.
std::vector<CodecCase> codecCases() {
  std::vector<CodecCase> rows;
  ChatMessage chat;
  chat.toAll = 1;
  chat.text = "hi";
  rows.push_back(codec("chat", true, chat, guaranteed(13, {1, 'h', 'i', 0})));

  PlayerCheckInMessage checkIn;
  checkIn.checkInId = 3;
  checkIn.homeTeam = 1;
  rows.push_back(codec("check-in", false, checkIn, guaranteed(15, {3, 1})));

  PlayerSetupMessage setup;
  // The three groups use a different value for each of their twelve bytes, so a swapped field or a
  // reversed byte order cannot go unnoticed: 0x04030201 must travel as 1, 2, 3, 4.
  setup.allPlayersGroup = 0x04030201;
  setup.keshGroup = 0x14131211;
  setup.aurelPactGroup = 0x24232221;
  rows.push_back(
      codec("player setup", false, setup,
            guaranteed(16, {1, 2, 3, 4, 0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24})));

  CheckInReceiptMessage receipt;
  // A negative value shows that the slot is a signed 32-bit field: -2 travels in two's complement
  // as FE FF FF FF.
  receipt.slot = -2;
  rows.push_back(
      codec("check-in receipt", false, receipt, guaranteed(17, {0xFE, 0xFF, 0xFF, 0xFF})));

  rows.push_back(codec("start planning", false, StartPlanningMessage{}, guaranteed(19, {})));

  StartScenarioMessage start;
  start.checkInTable = {0x11, 0x22, 0x33, 0, 0, 0x01020304};
  for (int i = 0; i < StartScenarioMessage::rosterSlots; ++i) {
    // Alternating 0 and 1 makes a roster shifted by one slot differ from the expected bytes.
    start.unitFlags[i] = static_cast<uint8_t>(i % 2);
  }
  Bytes startPayload{0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0,
                     0,    0, 0, 0, 0,    0, 0, 0, 4,    3, 2, 1};
  for (int i = 0; i < StartScenarioMessage::rosterSlots; ++i) {
    startPayload.push_back(static_cast<uint8_t>(i % 2));
  }
  // The text is left empty, so just its zero travels. This row is therefore the shortest legal
  // message of its type, a case that the length test treats separately.
  startPayload.push_back(0);
  rows.push_back(codec("start scenario", true, start, guaranteed(20, startPayload)));

  EndScenarioMessage end;
  end.result = 2;
  rows.push_back(codec("end scenario", false, end, guaranteed(21, {2, 0, 0, 0})));

  DeployForceMessage deploy;
  deploy.flags = 0x97; // walking machine, Kesh, variant 1, zone 1, slot 2
  deploy.nameIndex = 7;
  deploy.pilotNameIndex = 4;
  // The encoder derives the count byte from this list: two entries give 2, then 02 01 and 04 03,
  // low byte first. The 255 in front of the count is the default of a field not set here.
  deploy.components = {0x0102, 0x0304};
  rows.push_back(codec("deploy force", false, deploy,
                       guaranteed(32, {0x97, 7, 4, 255, 2, 0x02, 0x01, 0x04, 0x03})));

  RemoveForceMessage remove;
  remove.slot = 3;
  remove.zone = 2;
  rows.push_back(codec("remove force", false, remove, guaranteed(33, {3, 2})));

  ClientKeepAliveMessage keepAlive;
  keepAlive.unread = 0xA1B2C3D4;
  // This message is not guaranteed, so it has no send counts: the payload follows the two-byte
  // type word directly at offset 2, and the whole message is 6 bytes long.
  rows.push_back(codec("client keep-alive", false, keepAlive, {34, 0, 0xD4, 0xC3, 0xB2, 0xA1}));

  rows.push_back(codec("prepare scenario", false, PrepareScenarioMessage{}, guaranteed(35, {})));

  ReadyForBattleMessage ready;
  ready.checkInId = 5;
  ready.homeTeam = 0;
  rows.push_back(codec("ready for battle", false, ready, guaranteed(36, {5, 0})));

  FileInquiryMessage inquiry;
  inquiry.name = "mp1";
  rows.push_back(codec("file inquiry", true, inquiry, guaranteed(37, {'m', 'p', '1', 0})));

  FileReportMessage report;
  report.checkValue = 0x0A0B0C0D;
  report.name = "mp1";
  rows.push_back(codec("file report", true, report,
                       guaranteed(38, {0x0D, 0x0C, 0x0B, 0x0A, 'm', 'p', '1', 0})));

  LoadMissionMessage load;
  // A nonzero value shows that the reserved field is carried through both directions and not
  // simply written as 0.
  load.reserved = 9;
  load.name = "ridge";
  rows.push_back(
      codec("load mission", true, load, guaranteed(39, {9, 0, 0, 0, 'r', 'i', 'd', 'g', 'e', 0})));

  StartMessage startPacket;
  startPacket.name = "m";
  rows.push_back(codec("start", true, startPacket, guaranteed(40, {0, 0, 0, 0, 'm', 0})));

  JoinTeamMessage join;
  join.playerId = 0x00C0FFEE;
  join.team = 2;
  join.slot = 1;
  rows.push_back(codec("join team", false, join, guaranteed(41, {0xEE, 0xFF, 0xC0, 0, 2, 1})));

  SwitchScreenMessage switchScreen;
  switchScreen.value = 1;
  switchScreen.reserved = 0x55;
  rows.push_back(
      codec("switch screen", false, switchScreen, guaranteed(42, {1, 0, 0, 0, 0x55, 0, 0, 0})));

  ResourcePointsMessage points;
  // 120000 is 0x0001D4C0, so its low bytes C0 D4 01 are all nonzero and a field cut to 16 bits
  // would show.
  points.points = 120000;
  points.team = 2;
  rows.push_back(
      codec("resource points", false, points, guaranteed(43, {0xC0, 0xD4, 0x01, 0, 2, 0, 0, 0})));

  TechBaseMessage tech;
  tech.team = 1;
  tech.value = -1;
  rows.push_back(
      codec("technology base", false, tech, guaranteed(44, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})));

  rows.push_back(codec("player ready", false, PlayerReadyMessage{}, guaranteed(45, {})));
  return rows;
}

// Keeps the verdict and drops the re-encoded bytes. An empty vector may pass a null pointer with
// size 0, so a decoder has to check the size before it reads anything.
GameDrop decodeOnly(const CodecCase& row, const Bytes& bytes) {
  Bytes ignored;
  return row.decodeAndEncode(bytes.data(), static_cast<uint32_t>(bytes.size()), ignored);
}

TEST(GameMessageCodec, EveryTypeTravelsAtItsOffsetsAndComesBackUnchanged) {
  for (const CodecCase& row : codecCases()) {
    SCOPED_TRACE(row.name);
    Bytes out(kzMessageCapacity, 0xEE);
    out.resize(row.encode(out.data(), kzMessageCapacity));
    EXPECT_EQ(out, row.expected);

    Bytes again;
    ASSERT_EQ(
        row.decodeAndEncode(row.expected.data(), static_cast<uint32_t>(row.expected.size()), again),
        GameDrop::None);
    EXPECT_EQ(again, row.expected);

    // The session layer's send counts and the group-form bit come in set; they are read past
    // and encoded as 0.
    Bytes sent = row.expected;
    sent[1] |= kzGroupForm >> 8;
    // Bytes 2 to 7 hold send counts in guaranteed messages alone. In the keep-alive they are the
    // payload, and changing them would rightly change the re-encoded message.
    if (gameMessageRule(row.type).guaranteed) {
      for (int i = 2; i < 8; ++i) {
        sent[i] = static_cast<uint8_t>(0x40 + i);
      }
    }
    ASSERT_EQ(row.decodeAndEncode(sent.data(), static_cast<uint32_t>(sent.size()), again),
              GameDrop::None);
    EXPECT_EQ(again, row.expected);

    // One byte less room than the message needs: nothing is written.
    Bytes small(row.expected.size(), 0xEE);
    EXPECT_EQ(row.encode(small.data(), static_cast<uint32_t>(small.size() - 1)), 0u);
  }
}

TEST(GameMessageCodec, TheLongestTextFillsTheWholeMessage) {
  ChatMessage chat;
  // The 10 bytes are the 8-byte header, the toAll byte and the text's closing zero, so this text
  // brings the message to exactly kzMessageCapacity.
  chat.text.assign(kzMessageCapacity - 10, 'a');
  // The buffer is larger than a message may be. When one more character is added below, there is
  // still room for it, so the refusal must come from the message limit and not from the buffer
  // size.
  Bytes out(kzMessageCapacity + 16);
  ASSERT_EQ(chat.encode(out.data(), static_cast<uint32_t>(out.size())), kzMessageCapacity);
  ChatMessage back;
  ASSERT_EQ(back.decode(out.data(), kzMessageCapacity), GameDrop::None);
  EXPECT_EQ(back.text, chat.text);

  chat.text += 'a';
  EXPECT_EQ(chat.encode(out.data(), static_cast<uint32_t>(out.size())), 0u);

  // A text holding its own zero would end early on the other side: not written.
  chat.text = std::string("a\0b", 3);
  // The explicit length 3 above keeps the inner zero; built from the literal alone, the string
  // would stop after "a" and be valid.
  EXPECT_EQ(chat.encode(out.data(), static_cast<uint32_t>(out.size())), 0u);

  StartScenarioMessage start;
  // The 57 bytes are the header's 8, the check-in table's 6 entries of 4, 24 roster flags and the
  // text's zero. A change to the roster size has to change this number too.
  start.text.assign(kzMessageCapacity - 57, 'b');
  ASSERT_EQ(start.encode(out.data(), kzMessageCapacity), kzMessageCapacity);
  start.text += 'b';
  EXPECT_EQ(start.encode(out.data(), kzMessageCapacity), 0u);
}

TEST(GameMessageCodec, DeployForceHoldsAsManyComponentsAsTheMessageCarries) {
  DeployForceMessage deploy;
  deploy.components.assign(DeployForceMessage::maxComponents, 0x1234);
  Bytes out(kzMessageCapacity);
  const uint32_t size = deploy.encode(out.data(), kzMessageCapacity);
  // The 13 bytes are the 8-byte header and five single-byte fields, the last of them the count;
  // each component adds two. Two components, for example, make 17 bytes.
  ASSERT_EQ(size, 13 + 2 * DeployForceMessage::maxComponents);
  DeployForceMessage back;
  ASSERT_EQ(back.decode(out.data(), size), GameDrop::None);
  EXPECT_EQ(back.components, deploy.components);

  deploy.components.push_back(1);
  EXPECT_EQ(deploy.encode(out.data(), kzMessageCapacity), 0u);
}

// Each type: the wrong guaranteed bit, another type's word, a reserved bit, one byte short
// and one byte long.
TEST(GameMessageCodec, WrongFormsAndLengthsAreRefusedWithTheirReason) {
  for (const CodecCase& row : codecCases()) {
    SCOPED_TRACE(row.name);
    Bytes flipped = row.expected;
    // The exclusive or tests both directions: it clears the bit on guaranteed messages and sets it
    // on the keep-alive, which must not carry it.
    flipped[1] ^= kzGuaranteed >> 8;
    EXPECT_EQ(decodeOnly(row, flipped), GameDrop::Form);

    Bytes otherType = row.expected;
    // Chat is type 13 itself, so it borrows 45; the other rows borrow 13. The word is thus a known
    // type, but never the row's own.
    otherType[0] = static_cast<uint8_t>(row.type == 13 ? 45 : 13);
    EXPECT_EQ(decodeOnly(row, otherType), GameDrop::Form);

    Bytes reserved = row.expected;
    reserved[1] |= 0x80;
    EXPECT_EQ(decodeOnly(row, reserved), GameDrop::Form);

    Bytes shorter(row.expected.begin(), row.expected.end() - 1);
    // Without its last byte a text has lost its zero; an empty one leaves no room for it.
    const bool textLeft = row.hasText && row.expected.size() > gameMessageRule(row.type).length;
    EXPECT_EQ(decodeOnly(row, shorter), textLeft ? GameDrop::Text : GameDrop::Length);

    Bytes longer = row.expected;
    // For a text message the extra byte lies behind the zero, so this is a surplus byte and not an
    // unfinished text: the reason is Length here too.
    longer.push_back('x');
    EXPECT_EQ(decodeOnly(row, longer), GameDrop::Length);

    // A single byte cannot even hold the type word, so the length has to be judged before the
    // form.
    EXPECT_EQ(decodeOnly(row, Bytes(row.expected.begin(), row.expected.begin() + 1)),
              GameDrop::Length);
    EXPECT_EQ(decodeOnly(row, Bytes{}), GameDrop::Length);
    Bytes huge = row.expected;
    huge.resize(kzMessageCapacity + 1, 'x');
    EXPECT_EQ(decodeOnly(row, huge), GameDrop::Length);
  }
}

TEST(GameMessageCodec, ATextMustEndAtItsZeroInTheLastByte) {
  for (const CodecCase& row : codecCases()) {
    if (!row.hasText) {
      continue;
    }
    SCOPED_TRACE(row.name);
    Bytes noZero = row.expected;
    noZero.back() = 'z';
    EXPECT_EQ(decodeOnly(row, noZero), GameDrop::Text);

    Bytes early = row.expected;
    // Chat's text becomes h, i, 0, q, 0. The last byte is still zero, so a check of that byte
    // alone would accept it; the decoder has to find the first zero and compare its position with
    // the end.
    early.insert(early.end() - 1, {0, 'q'});
    EXPECT_EQ(decodeOnly(row, early), GameDrop::Length);

    // The fixed fields without even the text's zero.
    Bytes fieldsOnly = row.expected;
    fieldsOnly.resize(gameMessageRule(row.type).length - 1);
    EXPECT_EQ(decodeOnly(row, fieldsOnly), GameDrop::Length);
  }
}

TEST(GameMessageCodec, DeployForceCountMustAgreeWithTheLength) {
  // A 17-byte message whose count, 2, sits at offset 12, followed by the components 1 and 2. The
  // variants below change either the count or the length, so that the two disagree: a count of 3
  // would need 19 bytes and a count of 1 would need 15.
  const Bytes good = guaranteed(32, {1, 7, 4, 255, 2, 1, 0, 2, 0});
  struct Case {
    const char* what;
    Bytes bytes;
    GameDrop expected;
  };
  Bytes countHigh = good;
  countHigh[12] = 3;
  Bytes countLow = good;
  countLow[12] = 1;
  Bytes oddTail = good;
  oddTail.push_back(9);
  // Cut right before offset 12, where the count would be, so the decoder must not read it.
  Bytes noCount(good.begin(), good.begin() + 12);
  Bytes none = guaranteed(32, {1, 7, 4, 255, 0});
  const Case cases[] = {
      {"count above the entries", countHigh, GameDrop::Length},
      {"count below the entries", countLow, GameDrop::Length},
      {"half an entry", oddTail, GameDrop::Length},
      {"no count byte", noCount, GameDrop::Length},
      {"no components", none, GameDrop::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeployForceMessage deploy;
    EXPECT_EQ(deploy.decode(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.expected);
  }
}

TEST(GameMessageCodec, TheTableMatchesEveryCodecAndTheSenderRules) {
  for (const CodecCase& row : codecCases()) {
    SCOPED_TRACE(row.name);
    const GameMessageRule& rule = gameMessageRule(row.type);
    EXPECT_EQ(rule.type, row.type);
    // Reads the bit from the expected bytes, which ties the table to what really travels and not
    // to another constant.
    EXPECT_EQ(rule.guaranteed, (readLE16(row.expected.data()) & kzGuaranteed) != 0);
    if (rule.fixedLength) {
      EXPECT_EQ(rule.length, row.expected.size());
    } else {
      // For a message ending in a list or a text, the rule's length is a lower bound; the content
      // may add to it.
      EXPECT_LE(rule.length, row.expected.size());
    }
  }

  using S = GameSender;
  struct Row {
    uint16_t type;
    S from;
    bool serverOnly;
    bool needsScenario;
  };
  // Lists types 13 to 45 without a gap, including those without a codec row, so a change to who
  // may send a type has to be made here as well as in the table.
  const Row expected[] = {
      {13, S::AnyPlayer, false, false}, {14, S::Nobody, false, false},
      {15, S::AnyPlayer, true, false},  {16, S::Server, false, false},
      {17, S::AnyPlayer, true, false},  {18, S::Nobody, false, false},
      {19, S::Server, false, false},    {20, S::Server, false, true},
      {21, S::Server, false, true},     {22, S::AnyPlayer, true, true},
      {23, S::AnyPlayer, false, true},  {24, S::AnyPlayer, true, true},
      {25, S::Server, false, true},     {26, S::Server, false, true},
      {27, S::Server, false, true},     {28, S::Server, false, true},
      {29, S::Server, false, true},     {30, S::Server, false, true},
      {31, S::Server, false, true},     {32, S::AnyPlayer, false, false},
      {33, S::AnyPlayer, false, false}, {34, S::AnyPlayer, true, false},
      {35, S::Host, false, false},      {36, S::AnyPlayer, false, false},
      {37, S::Host, false, false},      {38, S::AnyPlayer, false, false},
      {39, S::Host, false, false},      {40, S::Host, false, false},
      {41, S::Host, false, false},      {42, S::Host, false, false},
      {43, S::Host, false, false},      {44, S::Host, false, false},
      {45, S::AnyPlayer, false, false},
  };
  for (const Row& r : expected) {
    SCOPED_TRACE(r.type);
    const GameMessageRule& rule = gameMessageRule(r.type);
    EXPECT_EQ(rule.type, r.type);
    EXPECT_EQ(rule.from, r.from);
    EXPECT_EQ(rule.serverOnly, r.serverOnly);
    EXPECT_EQ(rule.needsScenario, r.needsScenario);
  }
  EXPECT_FALSE(gameMessageRule(34).guaranteed);
  EXPECT_EQ(gameMessageRule(34).length, 6);

  // 12 and 46 lie directly outside the listed range, and 0xFFFF is the largest value a type word
  // can hold. The lookup must return a usable rule for such types, one that names nobody as
  // sender.
  for (uint16_t unknown : {0, 1, 12, 46, 100, 1023, 0xFFFF}) {
    EXPECT_EQ(gameMessageRule(unknown).from, S::Nobody) << unknown;
  }
}

TEST(GameMessageCodec, PeerTextIsShownWithControlCharactersEscaped) {
  struct Case {
    std::string in;
    std::string shown;
  };
  // A control character becomes a backslash, x and two upper-case hex digits, so a line feed turns
  // into \x0A. The cases mark the borders: 0x1F and 0x7F are escaped, while space and ~ stay. A
  // backslash is not doubled, so the shown text cannot always be turned back into the original.
  const Case cases[] = {
      {"", ""},
      {"Ready when you are!", "Ready when you are!"},
      {"line\nbreak", "line\\x0Abreak"},
      {"\x1B[2Jcleared", "\\x1B[2Jcleared"},
      {std::string("\x00\x1F\x7F", 3), "\\x00\\x1F\\x7F"},
      {" ~", " ~"},
      {"caf\xC3\xA9", "caf\xC3\xA9"}, // bytes above 127 are not control characters
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapePeerText(c.in), c.shown);
  }
  // The loop includes Count itself, so the name lookup must answer for that value as well.
  for (int i = 0; i <= static_cast<int>(GameDrop::Count); ++i) {
    EXPECT_STRNE(gameDropName(static_cast<GameDrop>(i)), "");
  }
}

} // namespace
