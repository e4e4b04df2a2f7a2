// The save writer: value kinds, order, nesting, escapes and reading its output back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/Utilities.h"

namespace lumo::test {
using namespace lumo;
namespace {

// Feeds save values to the JSON writer and checks the exact text, or parses the text again and
// compares the strings. Nearly all checks go through this one helper, whose flag chooses between
// plain JSON and text that is escaped once more to sit inside another JSON string. The exact
// comparisons fix the compact layout and key order, while the read-back tests show that the
// engine's parser recovers what was written.
std::string Write(const SaveValue& value, bool addQuoteEscapes = false) {
  return Utilities::ConvertToJsonString(value, addQuoteEscapes);
}

// One row of the table; `what` is printed on failure to tell which row broke.
struct Case {
  const char* what;
  SaveValue value;
  const char* json;
};

TEST(ConvertToJsonString, WritesEachKindCompactly) {
  const std::vector<Case> cases = {
      {"zero", 0, "0"},
      {"negative", -42, "-42"},
      {"extremes", SaveList{INT32_MIN, INT32_MAX}, "[-2147483648,2147483647]"},
      {"booleans", SaveList{true, false}, "[true,false]"},
      {"plain string", "level_1", "\"level_1\""},
      {"empty string", "", "\"\""},
      {"empty list", SaveList{}, "[]"},
      {"empty dictionary", SaveDictionary{}, "{}"},
      {"nested lists", std::vector<std::vector<int32_t>>{{1, 2}, {3}}, "[[1,2],[3]]"},
      {"list of an empty list", SaveList{SaveValue(SaveList{})}, "[[]]"},
      {"insertion order, not sorted", SaveDictionary{{"zeta", 1}, {"alpha", false}, {"mid", "x"}},
       "{\"zeta\":1,\"alpha\":false,\"mid\":\"x\"}"},
      {"sound section",
       SaveDictionary{{"sound_manager",
                       SaveDictionary{{"is_music_on", true}, {"is_sound_effects_on", false}, {"is_haptic_on", true}}}},
       "{\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":false,\"is_haptic_on\":true}}"},
      {"dictionary in a list in a dictionary",
       SaveDictionary{{"rows", SaveList{SaveDictionary{{"id", "a"}, {"n", 3}}, SaveDictionary{}}}},
       "{\"rows\":[{\"id\":\"a\",\"n\":3},{}]}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(c.value), c.json) << c.what;
}

// Add reports a duplicate by returning false and leaves the stored value alone, so the output has
// one "game" key with 1.
TEST(ConvertToJsonString, ARepeatedKeyKeepsTheFirstValue) {
  SaveDictionary dictionary;
  EXPECT_TRUE(dictionary.Add("game", 1));
  EXPECT_FALSE(dictionary.Add("game", 2));
  EXPECT_EQ(Write(dictionary), "{\"game\":1}");
}

TEST(ConvertToJsonString, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(Write("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(Write("\n\r\t\b\f"), "\"\\n\\r\\t\\b\\f\"");
  EXPECT_EQ(Write(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
  // The length of 3 carries the zero byte into the string; a plain literal would end after "a".
  EXPECT_EQ(Write(std::string("a\0b", 3)), "\"a\\u0000b\"");
  // Keys need the same escaping as values, or a quote in a key would end it early.
  EXPECT_EQ(Write(SaveDictionary{{"k\"ey", 1}}), "{\"k\\\"ey\":1}");
  // Well-formed UTF-8 passes through, broken bytes become U+FFFD.
  EXPECT_EQ(Write("caf\xC3\xA9 \xF0\x9F\x8E\xB5"), "\"caf\xC3\xA9 \xF0\x9F\x8E\xB5\"");
  // 0xFF and the unfinished 0xC3 each give one replacement character, and the valid letters around
  // them stay. The literals are split because b is a hex digit and would extend the escape.
  EXPECT_EQ(Write("a\xFF"
                  "b\xC3"),
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\"");
  // UTF-8 does not allow surrogates, so each of the three bytes is replaced on its own.
  EXPECT_EQ(Write("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");  // a surrogate
}

TEST(ConvertToJsonString, AwkwardStringsReadBackExactly) {
  // Quotes, a backslash, a line break, DEL and a control character in one string, used below as a
  // key, a value and a list element.
  const std::string awkward = std::string("say \"hi\" \\ then\nnew line \x7f\x02 end");
  SaveDictionary section{{awkward, awkward}, {"list", SaveList{awkward, "plain"}}};
  const std::string text = Write(SaveDictionary{{"game", section}});
  engine::Json parsed = engine::Json::Parse(text);
  // Checked first and fatally, so that the lookups below run only when the key survived.
  ASSERT_TRUE(parsed["game"].HasKey(awkward));
  EXPECT_EQ(parsed["game"][awkward].AsString(), awkward);
  EXPECT_EQ(parsed["game"]["list"][0].AsString(), awkward);
  EXPECT_EQ(parsed["game"]["list"][1].AsString(), "plain");
}

// With the flag set, each quote of the finished JSON gets a backslash, while braces, commas,
// numbers and booleans stay as they are. No outer quotes are added; the caller supplies them, as
// the payload below does.
TEST(ConvertToJsonString, QuoteEscapesMakeTextForAnotherJsonString) {
  SaveDictionary section{{"id", "lvl"}, {"ok", true}, {"n", SaveList{1, 2}}};
  const std::string embedded = Write(section, true);
  EXPECT_EQ(embedded, "{\\\"id\\\":\\\"lvl\\\",\\\"ok\\\":true,\\\"n\\\":[1,2]}");

  // With awkward contents the result still decodes, twice, to the original strings.
  SaveDictionary awkward{{"q\"k", "back\\slash \"quoted\"\n"}};
  // Here a quote in the data is escaped twice: q"k is q\"k in the inner JSON and q\\\"k inside the
  // payload. Escaping only the quotes the second time, and not the backslashes, would break the
  // inner text.
  const std::string outer = "{\"payload\":\"" + Write(awkward, true) + "\"}";
  // The first parse removes the outer escaping and yields the inner JSON as a string, which the
  // second parse reads.
  engine::Json inner = engine::Json::Parse(engine::Json::Parse(outer)["payload"].AsString());
  EXPECT_EQ(inner["q\"k"].AsString(), "back\\slash \"quoted\"\n");
}

}  // namespace
}  // namespace lumo::test
