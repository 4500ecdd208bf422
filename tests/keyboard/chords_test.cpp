// Braille chords and typed characters on their way to the key buffer: when a
// text arrives, which release delivers it, and how prefixes hold.
#include <gtest/gtest.h>

#include "keyboardfixture.h"

namespace sedma::test {
namespace {

using Log = std::vector<std::string>;

// The log has one item for each step of the script, "take" and "?" included, so the two must be
// kept the same length: "+F +D -F take -D" has five steps and five items.
struct Case {
  const char* what;
  bool braille;
  const char* script;
  Log log;
};

// A new fixture for each case starts with an empty buffer, no held keys and the small table, so
// cases can be reordered freely.
void Check(const Case& c) {
  KeyboardFixture f(c.braille);
  EXPECT_EQ(f.Play(c.script), c.log) << c.what << ": " << c.script;
}

// In these scripts F, D, S are dots 1, 2, 3 and J, K, L are dots 4, 5, 6. So "+J +L -J -L" is
// chord 46, the #cap sign, and S, J, K, L together are 3456, the #num sign. "+F +D -F" decodes 12
// to "b" at the first release; the second release must not decode what is left.
TEST(Chords, BrailleMode) {
  const Case cases[] = {
      {"a chord is decoded at its first release and stays at the second", true, "+F +D -F -D", {"", "", "b", "b"}},
      {"the program takes the text between the releases", true, "+F +D -F take -D", {"", "", "b", "b", ""}},
      {"the keys may come up in any order", true, "+D +F -D -F", {"", "", "b", "b"}},
      {"the capital sign applies to one chord",
       true,
       "+J +L -J -L ? +F -F ? take +F -F",
       {"", "", "", "", "#cap", "", "A", "", "A", "", "a"}},
      {"another prefix holds until Space",
       true,
       "+S +J +K +L -S -J -K -L ? +F -F take +F +D -F -D take ? +Space -Space ? take +F -F",
       {"", "", "",  "",  "",  "",     "", "",  "#num", "",  "1", "1",
        "", "", "2", "2", "2", "#num", "", " ", "",     " ", "",  "a"}},
      {"while a prefix holds, plain entries do not match",
       true,
       "+S +J +K +L -S -J -K -L +J +F -J -F ?",
       {"", "", "", "", "", "", "", "", "", "", "", "", "#num"}},
      {"a chord with no entry types nothing and keeps the prefix",
       true,
       "+J +L -J -L +L -L ?",
       {"", "", "", "", "", "", "#cap"}},
      {"a chord with no entry leaves an untaken text", true, "+F -F +K -K", {"", "a", "a", "a"}},
      {"F with Space is the chord 1", true, "+Space +F -F -Space", {"", "", "a", "a"}},
      {"Space pressed after F is still the chord 1", true, "+F +Space -Space -F", {"", "", "a", "a"}},
      {"Space alone is the blank chord", true, "+Space -Space", {"", " "}},
      {"a letter that is not a dot key types nothing and ends the prefix",
       true,
       "+J +L -J -L ? +A ? -A ? +F -F",
       {"", "", "", "", "#cap", "", "", "", "", "", "a"}},
      {"Shift pressed while F is held: nothing is typed", true, "+F +Shift -F -Shift", {"", "", "", ""}},
      {"Enter gives its code at the key down and its release keeps it", true, "+Enter -Enter", {"\r", "\r"}},
      {"Backspace and Escape likewise", true, "+Backspace -Backspace +Escape -Escape", {"\b", "\b", "\x1b", "\x1b"}},
      {"an arrow's code outlives its release", true, "+Up -Up", {"\x81", "\x81"}},
      {"a chord typed while an arrow is held outlives the arrow", true, "+Up +F -F -Up", {"\x81", "\x81", "a", "a"}},
      {"a taken arrow code leaves Enter's code to the arrow's release",
       true,
       "+Up take +Enter -Up -Enter",
       {"\x81", "\x81", "\r", "\r", "\r"}},
  };
  for (const auto& c : cases) Check(c);
}

// Letters wait for a release, and only the latest waits: "+A +B -A" gives "b", not "ab". Keys such
// as Enter, F6 and the arrows put their code in the buffer at the key down. Two key downs of Right
// between takes still leave a single \x88, so a held key cannot pile up codes.
TEST(Chords, ClassicMode) {
  const Case cases[] = {
      {"a character arrives at the release, not the press", false, "+A -A", {"", "a"}},
      {"overlapping keys: the later character at the first release, kept at the second",
       false,
       "+A +B -A -B",
       {"", "", "b", "b"}},
      {"the program takes it between the releases", false, "+A +B -A take -B", {"", "", "b", "b", ""}},
      {"dot keys are ordinary letters", false, "+F +D -D -F", {"", "", "d", "d"}},
      {"Enter gives its code at the key down and its release keeps it", false, "+Enter -Enter", {"\r", "\r"}},
      {"F6, F7 and F8 codes outlive a tap shorter than a key poll",
       false,
       "+F6 -F6 +F7 -F7 +F8 -F8",
       {"\b", "\b", "\x07", "\x07", "\r", "\r"}},
      {"an arrow's code outlives its release until the program takes it",
       false,
       "+Right -Right take",
       {"\x88", "\x88", "\x88"}},
      {"a held arrow's repeated key downs give one code per take",
       false,
       "+Right take +Right +Right take +Right -Right take take",
       {"\x88", "\x88", "\x88", "\x88", "\x88", "\x88", "\x88", "\x88", ""}},
      {"a modifier's key down empties the buffer, its release leaves it",
       false,
       "+Up -Up +Shift -Shift",
       {"\x81", "\x81", "", ""}},
      {"a character typed while an arrow is held is delivered at the arrow's release",
       false,
       "+Left +A -Left -A",
       {"\x84", "\x84", "a", "a"}},
  };
  for (const auto& c : cases) Check(c);
}

// ChordDots follows the keys held now, sorted by dot and not by press: "+J +F" is "14". In "+F +D
// -F +S" the release drops dot 1 and S adds dot 3, leaving "23". Space counts only while no dot
// key is held, so "+Space +L" is "6".
TEST(Chords, ChordDotsAreTheHeldDotKeysInOrder) {
  const struct {
    const char* keys;
    const char* dots;
  } cases[] = {
      {"+F", "1"},        {"+J +F", "14"}, {"+L +K +J +S +D +F", "123456"}, {"+K +S", "35"}, {"+Space", " "},
      {"+Space +L", "6"}, {"+A", ""},      {"+F +D -F +S", "23"},
  };
  for (const auto& c : cases) {
    KeyboardFixture f(true);
    // The log is ignored, as the check is on the chord still held when the script ends.
    f.Play(c.keys);
    EXPECT_EQ(f.keys.ChordDots, c.dots) << c.keys;
  }
}

TEST(Chords, ClassicModeLeavesChordsAlone) {
  KeyboardFixture f(false);
  // Set by hand, since classic mode decodes no chord that could start a prefix. In braille mode
  // the tap of A below would end it, so its survival shows that the chord code is not run.
  f.keys.CurrentPrefix = "#num";
  f.Play("+F +D +A -A");
  EXPECT_EQ(f.keys.ChordDots, "");
  EXPECT_EQ(f.keys.CurrentPrefix, "#num");
}

TEST(Chords, SwitchingModesKeepsTheChordState) {
  KeyboardFixture f(true);
  // J and L are released and leave #cap in force, while F and D stay down as the unfinished chord
  // 12.
  f.Play("+J +L -J -L +F +D");
  // Off and on again with no key between, so a setter that reset the chord or the prefix would be
  // caught here.
  f.keys.BrailleKeys = false;
  f.keys.BrailleKeys = true;
  EXPECT_EQ(f.keys.ChordDots, "12");
  EXPECT_EQ(f.keys.CurrentPrefix, "#cap");
  // Both halves must have survived: dots 12 under #cap give "B", where a lost prefix would give
  // "b" and a lost chord nothing.
  EXPECT_EQ(f.Play("-F"), Log{"B"});
}

// Calls the decoder directly, without keys. Prefix chords are tried before entries: with x=46 and
// #cap=46, chord 46 gives no text and sets #cap. Entries then match only under the prefix in
// force, so 14, a plain "c" in the small table, gives nothing after #cap and leaves it waiting.
// The blank chord needs no table at all.
TEST(DecodeChord, SearchOrder) {
  const struct {
    const char* what;
    const char* table;
    const char* prefixBefore;
    const char* dots;
    const char* text;
    const char* prefixAfter;
  } cases[] = {
      {"the first entry of equal dots wins", "[characters]\r\nx=1\r\n[characters]\r\ny=1\r\n", "", "1", "x", ""},
      {"a prefix chord comes before an entry", "[characters]\r\nx=46\r\n[prefixes]\r\n#cap=46\r\n", "", "46", "",
       "#cap"},
      {"the first prefix of equal dots wins", "[prefixes]\r\n#one=5\r\n#two=5\r\n", "", "5", "", "#one"},
      {"a prefix chord replaces the prefix in force", kSmallTable, "#num", "46", "", "#cap"},
      {"the capital sign ends after one character", kSmallTable, "#cap", "12", "B", ""},
      {"another prefix holds", kSmallTable, "#num", "12", "2", "#num"},
      {"no entry: nothing, the prefix stays", kSmallTable, "#cap", "14", "", "#cap"},
      {"the blank chord ends any prefix", kSmallTable, "#num", " ", " ", ""},
      {"empty tables give nothing", "", "", "1", "", ""},
      {"empty tables still give the blank chord", "", "#cap", " ", " ", ""},
      {"prefix names compare exactly", "[prefixes]\r\n#Cap=46\r\n[#cap]\r\nA=1\r\n", "#Cap", "1", "", "#Cap"},
  };
  for (const auto& c : cases) {
    KeyboardFixture f(true, c.table);
    // Puts the decoder in the starting state without typing a prefix chord, which also allows a
    // prefix that the case's table does not hold.
    f.keys.CurrentPrefix = c.prefixBefore;
    // Has to run before the next check, because decoding is what changes CurrentPrefix: 12 under
    // #cap returns "B" and clears it, 12 under #num returns "2" and keeps it.
    EXPECT_EQ(f.keys.DecodeChord(c.dots), c.text) << c.what;
    EXPECT_EQ(f.keys.CurrentPrefix, c.prefixAfter) << c.what;
  }
}

}  // namespace
}  // namespace sedma::test
