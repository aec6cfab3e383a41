// Terminal bytes to keys: every sequence a terminal sends is one key, the
// arrows are the PC's up (0, 72) and down (0, 80) in both cursor modes, and
// nothing of an unknown sequence comes out as a character.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace console {
namespace {

// The cast lets scan codes above 127, such as 141, be stored in a char; keys are compared byte for
// byte, so the wrapped value still matches what the decoder produces.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
// unnamed is what the decoder gives for a whole sequence it reads but has no PC key for, such as
// Shift+Up.
const std::string up = ext(72), down = ext(80), unnamed = key_unnamed;
const std::string escape = "\x1b";
// The random test steers away from these final letters because SS3 with no parameters and one of
// them decodes to a typed keypad character, not an extended key.
const std::string keypad_letters = "jklmnopqrstuvwxyMX";  // SS3 keys of the numeric keypad

// Everything decoded from the bytes, with a pause (time_out) at the end.
std::vector<std::string> decode(std::string_view bytes, bool utf8 = true) {
  // utf8 false makes single high bytes read as Latin-1 (see WithoutUtf8HighBytesAreLatin1).
  KeyDecoder d(utf8);
  d.feed(bytes);
  // time_out stands for the pause after the last byte; without it a trailing lone Escape or a
  // cut-short sequence would stay held waiting for more bytes and never come out of next().
  d.time_out();
  std::vector<std::string> keys;
  while (auto input = d.next()) keys.push_back(input->kind == TerminalInput::Kind::key ? input->key : "<refused>");
  return keys;
}

// bytes are fed in one piece, and keys is the whole list expected after the pause; label becomes
// the test name through case_name.
struct Case {
  const char* label;
  std::string bytes;
  std::vector<std::string> keys;
};

class Sequences : public testing::TestWithParam<Case> {};

TEST_P(Sequences, DecodeToOneKeyEach) {
  const Case& c = GetParam();
  EXPECT_EQ(decode(c.bytes), c.keys);
}

// gtest accepts only letters, digits and underscores in these names, and each must be unique
// within its instantiation, so the labels are written that way.
std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.label; }

// CSI and SS3 forms of up and down both give the scan codes 72 and 80; a modifier parameter such
// as ";5" or ";3" selects a different scan code, and combinations with no PC key come out unnamed.
INSTANTIATE_TEST_SUITE_P(
    Arrows, Sequences,
    testing::Values(Case{"CsiUp", "\x1b[A", {up}}, Case{"CsiDown", "\x1b[B", {down}}, Case{"Ss3Up", "\x1bOA", {up}},
                    Case{"Ss3Down", "\x1bOB", {down}}, Case{"CsiLeft", "\x1b[D", {ext(75)}},
                    Case{"Ss3Right", "\x1bOC", {ext(77)}}, Case{"CtrlUpXterm", "\x1b[1;5A", {ext(141)}},
                    Case{"CtrlDownXterm", "\x1b[1;5B", {ext(145)}}, Case{"AltUpXterm", "\x1b[1;3A", {ext(152)}},
                    Case{"ShiftUpXterm", "\x1b[1;2A", {unnamed}}, Case{"CtrlShiftUpXterm", "\x1b[1;6A", {unnamed}},
                    Case{"ShiftUpRxvt", "\x1b[a", {unnamed}}, Case{"CtrlUpRxvt", "\x1bOa", {ext(141)}},
                    Case{"AltUpEscEsc", "\x1b\x1b[A", {ext(152)}}, Case{"OldXtermCtrlUp", "\x1bO5A", {ext(141)}}),
    case_name);

// Home and End each have several terminal forms, all mapped to one scan code; rxvt marks modifiers
// with the final "$" or "^" instead of a parameter.
INSTANTIATE_TEST_SUITE_P(
    EditingKeys, Sequences,
    testing::Values(Case{"HomeTmuxScreen", "\x1b[1~", {ext(71)}}, Case{"EndTmuxScreen", "\x1b[4~", {ext(79)}},
                    Case{"HomeXterm", "\x1b[H", {ext(71)}}, Case{"EndXterm", "\x1b[F", {ext(79)}},
                    Case{"HomeXtermApp", "\x1bOH", {ext(71)}}, Case{"EndXtermApp", "\x1bOF", {ext(79)}},
                    Case{"HomeRxvt", "\x1b[7~", {ext(71)}}, Case{"EndRxvt", "\x1b[8~", {ext(79)}},
                    Case{"Insert", "\x1b[2~", {ext(82)}}, Case{"Delete", "\x1b[3~", {ext(83)}},
                    Case{"PageUp", "\x1b[5~", {ext(73)}}, Case{"PageDown", "\x1b[6~", {ext(81)}},
                    Case{"CtrlDeleteXterm", "\x1b[3;5~", {ext(147)}}, Case{"ShiftDeleteRxvt", "\x1b[3$", {unnamed}},
                    Case{"CtrlPageUpRxvt", "\x1b[5^", {ext(132)}}, Case{"CtrlHomeXterm", "\x1b[1;5H", {ext(119)}},
                    Case{"KeypadCentre", "\x1b[E", {ext(76)}}, Case{"ShiftTab", "\x1b[Z", {ext(15)}}),
    case_name);

// The VT220 numbers skip 16 and 22, so F6 is "17~" and F11 is "23~"; the Linux console sends ESC [
// [ and a letter; F13 has no PC key and comes out unnamed.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, Sequences,
    testing::Values(Case{"F1Xterm", "\x1bOP", {ext(59)}}, Case{"F4Xterm", "\x1bOS", {ext(62)}},
                    Case{"F1Vt220Rxvt", "\x1b[11~", {ext(59)}}, Case{"F5", "\x1b[15~", {ext(63)}},
                    Case{"F6", "\x1b[17~", {ext(64)}}, Case{"F10", "\x1b[21~", {ext(68)}},
                    Case{"F11", "\x1b[23~", {ext(133)}}, Case{"F12", "\x1b[24~", {ext(134)}},
                    Case{"F1LinuxConsole", "\x1b[[A", {ext(59)}}, Case{"F5LinuxConsole", "\x1b[[E", {ext(63)}},
                    Case{"ShiftF1Xterm", "\x1b[1;2P", {ext(84)}}, Case{"CtrlF1Xterm", "\x1b[1;5P", {ext(94)}},
                    Case{"AltF12Xterm", "\x1b[24;3~", {ext(140)}}, Case{"ShiftF1OldXterm", "\x1bO2P", {ext(84)}},
                    Case{"F13Vt220", "\x1b[25~", {unnamed}}),
    case_name);

// The literals are split because a hex escape takes every hex digit after it, so "\x1bA" would be
// one character. "\x1b[" and "\x1bO" followed by the pause are Alt keys, not the start of a
// sequence.
INSTANTIATE_TEST_SUITE_P(
    AltAndEscape, Sequences,
    testing::Values(Case{"LoneEscape", "\x1b", {escape}}, Case{"TwoEscapesAlone", "\x1b\x1b", {escape, escape}},
                    Case{"AltQ", "\x1bq", {ext(16)}},
                    Case{"AltShiftA",
                         "\x1b"
                         "A",
                         {ext(30)}},
                    Case{"AltM", "\x1bm", {ext(50)}},
                    Case{"Alt1",
                         "\x1b"
                         "1",
                         {ext(120)}},
                    Case{"AltEnter", "\x1b\r", {ext(28)}}, Case{"AltBackspace", "\x1b\x7f", {ext(14)}},
                    Case{"AltBracketAlone", "\x1b[", {ext(26)}}, Case{"AltShiftOAlone", "\x1bO", {ext(24)}},
                    Case{"AltTilde", "\x1b~", {unnamed}}, Case{"AltEAcute", "\x1b\xc3\xa9", {unnamed}}),
    case_name);

// A control byte or a new Escape cuts a sequence short: the part read so far is one unnamed key,
// and the cutting byte is then decoded on its own. Even a 200-byte sequence is consumed whole, so
// the "a" after it still arrives.
INSTANTIATE_TEST_SUITE_P(
    UnknownSequences, Sequences,
    testing::Values(Case{"UnknownFinal", "\x1b[1;5y", {unnamed}}, Case{"PrivateMarker", "\x1b[?1;2c", {unnamed}},
                    Case{"Intermediate", "\x1b[1 q", {unnamed}}, Case{"FocusIn", "\x1b[I", {unnamed}},
                    Case{"SgrMouse", "\x1b[<0;10;5M", {unnamed}}, Case{"UnknownSs3", "\x1bOz", {unnamed}},
                    Case{"CutShortByControl", "\x1b[12\r", {unnamed, "\r"}},
                    Case{"CutShortByEscape", "\x1b[1\x1b[B", {unnamed, down}},
                    Case{"CutShortByTime", "\x1b[1;5", {unnamed}}, Case{"EndOfPasteWithoutStart", "\x1b[201~x", {"x"}},
                    Case{"OverlongThenKey", "\x1b[" + std::string(200, '1') + "~a", {unnamed, "a"}}),
    case_name);

// With no parameters, SS3 and a keypad letter give the typed character: "q" gives "1" and "M"
// gives Enter.
INSTANTIATE_TEST_SUITE_P(NumericKeypadApplicationMode, Sequences,
                         testing::Values(Case{"Digits", "\x1bOq\x1bOw\x1bOp", {"1", "7", "0"}},
                                         Case{"PointAndSigns", "\x1bOn\x1bOk\x1bOm", {".", "+", "-"}},
                                         Case{"Enter", "\x1bOM", {"\r"}}),
                         case_name);

// UTF-8 is decoded to one code page 437 byte. A bad or unmappable character gives one refused
// input, and the bytes after it are decoded afresh, so "\xc3x" gives refused and then "x". A NUL
// alone is the extended key 3.
INSTANTIATE_TEST_SUITE_P(
    TypedCharacters, Sequences,
    testing::Values(Case{"Letters", "qQ ", {"q", "Q", " "}}, Case{"CarriageReturn", "\r", {"\r"}},
                    Case{"LineFeed", "\n", {"\r"}}, Case{"Delete", "\x7f", {"\b"}}, Case{"CtrlH", "\x08", {"\b"}},
                    Case{"CtrlA", "\x01", {"\x01"}}, Case{"Nul", std::string(1, '\0'), {ext(3)}},
                    Case{"EAcute", "\xc3\xa9", {"\x82"}}, Case{"Pound", "\xc2\xa3", {"\x9c"}},
                    Case{"BoxLine", "\xe2\x94\x80", {"\xc4"}}, Case{"Euro", "\xe2\x82\xac", {"<refused>"}},
                    Case{"Han", "\xe6\xbc\xa2", {"<refused>"}}, Case{"StrayContinuation", "\xa9x", {"<refused>", "x"}},
                    Case{"CharacterCutShort", "\xc3x", {"<refused>", "x"}},
                    Case{"Surrogate", "\xed\xa0\x80", {"<refused>"}}),
    case_name);

// Between ESC [200~ and ESC [201~ every byte is text. CR, LF and CRLF each give one Enter, other
// control bytes and Escape are dropped, so "\x1b[A" gives "[" and "A", and an almost-matching end
// marker is text too. A paste that never ends still gives its characters.
INSTANTIATE_TEST_SUITE_P(
    BracketedPaste, Sequences,
    testing::Values(Case{"TextAsTypedCharacters", "\x1b[200~AB C\x1b[201~", {"A", "B", " ", "C"}},
                    Case{"LineEndsAreEnter", "\x1b[200~1\r\n2\n3\r\x1b[201~", {"1", "\r", "2", "\r", "3", "\r"}},
                    Case{"ControlBytesDropped", "\x1b[200~a\x1b\x7f\x08\tb\x1b[201~", {"a", "b"}},
                    Case{"SequenceInsideIsText", "\x1b[200~\x1b[A\x1b[201~", {"[", "A"}},
                    Case{"AlmostTheEndMarker", "\x1b[200~\x1b[201x\x1b[201~", {"[", "2", "0", "1", "x"}},
                    Case{"UnicodeInside", "\x1b[200~\xc3\xa9\x1b[201~", {"\x82"}},
                    Case{"RightAfterEscape", "\x1b\x1b[200~x\x1b[201~", {escape, "x"}},
                    Case{"KeysAgainAfter", "\x1b[200~x\x1b[201~\x1b[A", {"x", up}},
                    Case{"NeverEnded", "\x1b[200~ab", {"a", "b"}}),
    case_name);

// Any CSI or SS3 sequence of the grammar, named or not, is exactly one
// extended key, and none but the arrow forms is the up or down arrow.
TEST(KeyDecoder, EverySequenceOfTheGrammarIsOneExtendedKey) {
  // A fixed seed makes every run try the same 3000 sequences, so a failure can be repeated.
  std::mt19937 random(11);
  auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  const std::string parameter_bytes = "0123456789;:<=>?", intermediate_bytes = " !\"#%&'()*+,-./";
  for (int i = 0; i < 3000; ++i) {
    // About one sequence in four is SS3, the rest CSI.
    const bool ss3 = random() % 4 == 0;
    std::string body;
    // From zero to six parameter bytes; SS3 gets them too, as in the old xterm form "\x1bO5A".
    for (auto n = random() % 7; n > 0; --n) body += pick(parameter_bytes);
    if (!ss3)
      for (auto n = random() % 3; n > 0; --n) body += pick(intermediate_bytes);
    // The final byte lies between 0x40 and 0x7E: 0x40 plus 0 to 62.
    char final = static_cast<char>(0x40 + random() % 0x3F);
    if (final == 'A' || final == 'B') final = 'C';  // the arrow forms are in the table above
    // An SS3 keypad letter with no parameters is a typed character, so it is replaced to keep
    // every case an extended key.
    if (ss3 && body.empty() && keypad_letters.find(final) != std::string::npos) final = 'Z';
    // A second "[" would start the Linux console's function-key prefix, and the next byte, the
    // "x", would be taken as its letter.
    if (!ss3 && body.empty() && final == '[') final = 'Z';  // ESC [ [ is the Linux console's prefix
    // "200~" and "201~" are the paste markers; "202~" is an ordinary sequence.
    if (!ss3 && final == '~' && (body == "200" || body == "201")) body = "202";
    const std::string sequence = std::string(ss3 ? "\x1bO" : "\x1b[") + body + final;
    SCOPED_TRACE(testing::PrintToString(sequence));
    // The trailing "x" shows whether the decoder stopped exactly at the final byte.
    const auto keys = decode(sequence + "x");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].size(), 2u);
    EXPECT_EQ(keys[0][0], '\0');
    EXPECT_NE(keys[0], up);
    EXPECT_NE(keys[0], down);
    EXPECT_EQ(keys[1], "x") << "the sequence took a byte after its end";
  }
}

TEST(KeyDecoder, LoneEscapeWaitsOnlyAShortTime) {
  KeyDecoder d;
  d.feed("\x1b");
  // Until the pause, the lone Escape is held, because the bytes of a sequence may still follow.
  EXPECT_FALSE(d.next().has_value()) << "the Escape must wait: a sequence may follow";
  ASSERT_TRUE(d.waiting().has_value());
  // waiting() reports how long the decoder will hold what it has; the test bounds that wait at 100
  // ms.
  EXPECT_LE(*d.waiting(), std::chrono::milliseconds(100));
  d.time_out();
  EXPECT_EQ(d.next(), (TerminalInput{TerminalInput::Kind::key, escape}));
  // After the Escape is let out nothing is held, so there is nothing to wait for.
  EXPECT_FALSE(d.waiting().has_value());
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsStillOneKey) {
  KeyDecoder d;
  // Feeding one byte at a time shows that partial sequences are kept across feeds.
  for (char c : std::string("\x1b[1;5A\x1b[24~")) d.feed(std::string(1, c));
  EXPECT_EQ(d.next()->key, ext(141));
  EXPECT_EQ(d.next()->key, ext(134));
  EXPECT_FALSE(d.next().has_value());
}

TEST(KeyDecoder, ThePasteEndMarkerMaySpanReads) {
  KeyDecoder d;
  // The end marker is split as "\x1b[2" and "01~"; the bytes held at the end of the first feed
  // must not come out as pasted text.
  d.feed("\x1b[200~ok\x1b[2");
  d.feed("01~\x1b[B");
  std::vector<std::string> keys;
  while (auto input = d.next()) keys.push_back(input->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"o", "k", down}));
}

TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  KeyDecoder d;
  d.add_sequence(
      "\x1b"
      "A",
      up);                            // a VT52 sends up as ESC A, not Alt+A
  d.add_sequence("\x1b[M", ext(59));  // SCO F1
  // A string that does not start with Escape is not taken, so Ctrl-K still arrives as its own
  // byte.
  d.add_sequence("\x0b", down);       // not an escape sequence: not taken
  d.feed(
      "\x1b"
      "A\x1b[M\x0b");
  // Without the added entry, ESC A would be Alt+Shift+A (extended key 30), as in the AltShiftA
  // case.
  EXPECT_EQ(d.next()->key, up);
  EXPECT_EQ(d.next()->key, ext(59));
  EXPECT_EQ(d.next()->key, "\x0b");
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  // Without UTF-8, the single byte 0xE9 is é and gives the same code page 437 byte as the UTF-8
  // form, "\x82".
  EXPECT_EQ(decode("\xe9", false), (std::vector<std::string>{"\x82"}));
  // Escape followed by a high byte has no PC key, so it is one unnamed key rather than an Escape
  // and a character.
  EXPECT_EQ(decode("\x1b\xe9", false), (std::vector<std::string>{unnamed}));
}

}  // namespace
}  // namespace console
