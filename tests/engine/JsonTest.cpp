// Lenient JSON reads: absent members, integer truncation, numeric strings, array views,
// parse errors.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Json.h"

namespace lumo::test {
using namespace engine;
namespace {

// Small documents are parsed and read back through the typed accessors, first with a table of
// integer cases and then with one test per topic. Reading a member that is absent or of another
// type gives 0, false or an empty string, so callers can chain lookups without checks. Errors are
// kept for two cases: Parse() throws JsonError on malformed text, and AsArray() throws it on a
// value that is present but neither a list nor null.
struct IntCase {
  const char* json;  // the value of member "v"
  int expected;
};

class JsonIntRead : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonIntRead, ReadsMemberAsInt) {
  // The case text is pasted in as raw JSON, so string cases bring their own quotes: "\"7\"" makes
  // {"v":"7"}.
  Json doc = Json::Parse(std::string("{\"v\":") + GetParam().json + "}");
  EXPECT_EQ(doc["v"].AsInt(), GetParam().expected) << GetParam().json;
}

// Fractions are cut towards zero, so -3.9 gives -3. A string must be a decimal number as a whole,
// blanks around it aside: "1e2" gives 100, but "12abc" and "0x10" give 0. Values out of range stop
// at the nearest limit, so 18446744073709551615 gives INT_MAX and does not wrap to -1.
INSTANTIATE_TEST_SUITE_P(Values, JsonIntRead,
                         ::testing::Values(IntCase{"5", 5}, IntCase{"-5", -5}, IntCase{"3.9", 3}, IntCase{"-3.9", -3},
                                           IntCase{"\"7\"", 7}, IntCase{"\" 12 \"", 12}, IntCase{"\"4.6\"", 4},
                                           IntCase{"\"-2.5\"", -2}, IntCase{"\"+5\"", 5}, IntCase{"\"1e2\"", 100},
                                           IntCase{"\"abc\"", 0}, IntCase{"\"\"", 0}, IntCase{"\"0x10\"", 0},
                                           IntCase{"\"+-5\"", 0}, IntCase{"\"nan\"", 0}, IntCase{"\"inf\"", 0},
                                           IntCase{"\"12abc\"", 0}, IntCase{"true", 0}, IntCase{"null", 0},
                                           IntCase{"[1]", 0}, IntCase{"{\"a\":1}", 0}, IntCase{"1e12", INT_MAX},
                                           IntCase{"-1e12", INT_MIN}, IntCase{"18446744073709551615", INT_MAX},
                                           IntCase{"\"99999999999999999999\"", INT_MAX}));

TEST(Json, AbsentMembersAndElementsReadEmpty) {
  Json doc = Json::Parse(R"({"rows":5,"line":[2,3,2],"nothing":null})");
  EXPECT_FALSE(doc["cols"].Exists());
  // IsNull() is true for an absent member and for a null one; only Exists() tells them apart.
  EXPECT_TRUE(doc["cols"].IsNull());
  EXPECT_EQ(doc["cols"].AsInt(), 0);
  EXPECT_EQ(doc["cols"].AsString(), "");
  EXPECT_FALSE(doc["cols"].AsBool());
  // "rows" is the number 5, and indexing it gives an absent node that can be indexed again.
  EXPECT_EQ(doc["rows"]["deeper"]["still"].AsInt(), 0);
  EXPECT_TRUE(doc["nothing"].Exists());
  EXPECT_TRUE(doc["nothing"].IsNull());
  // An odd count of coordinates: the missing column reads as 0.
  Json line = doc["line"];
  EXPECT_EQ(line[2].AsInt(), 2);
  EXPECT_EQ(line[3].AsInt(), 0);
  EXPECT_EQ(line[-1].AsInt(), 0);
  EXPECT_FALSE(doc[0].Exists());  // an object has no elements by index
}

TEST(Json, ArrayViews) {
  Json doc = Json::Parse(R"({"cells":[[0,1],[2,"3"]],"n":4,"s":"x","z":null})");
  std::string seen;
  for (Json row : doc["cells"].AsArray())
    for (Json cell : row.AsArray()) seen += std::to_string(cell.AsInt());
  EXPECT_EQ(seen, "0123");
  EXPECT_EQ(doc["cells"].AsArray().Count(), 2);
  EXPECT_EQ(doc["cells"].AsArray()[1][1].AsInt(), 3);
  // Absent and null both give an empty view, so a loop over an optional list needs no check.
  EXPECT_EQ(doc["missing"].AsArray().Count(), 0);
  EXPECT_EQ(doc["z"].AsArray().Count(), 0);
  // A member that is there but is not a list is an error the caller sees.
  EXPECT_THROW(doc["n"].AsArray(), JsonError);
  EXPECT_THROW(doc["s"].AsArray(), JsonError);
  // This element is the number 0, which still counts as a present value and not as a missing list.
  EXPECT_THROW(doc["cells"][0][0].AsArray(), JsonError);
}

TEST(Json, TypedReads) {
  Json doc = Json::Parse(R"({"t":true,"f":false,"one":1,"zero":0,"ts":"TRUE","fs":"false","ns":"2","word":"yes",)"
                         R"("s":"hi","i":42,"x":2.5,"big":9007199254740993,"neg":"-9000000000"})");
  EXPECT_TRUE(doc["t"].AsBool());
  EXPECT_FALSE(doc["f"].AsBool());
  EXPECT_TRUE(doc["one"].AsBool());
  EXPECT_FALSE(doc["zero"].AsBool());
  EXPECT_TRUE(doc["ts"].AsBool());
  EXPECT_FALSE(doc["fs"].AsBool());
  // A numeric string counts by its value, so "2" is true, while a word other than "true", such as
  // "yes", is false.
  EXPECT_TRUE(doc["ns"].AsBool());
  EXPECT_FALSE(doc["word"].AsBool());
  EXPECT_EQ(doc["s"].AsString(), "hi");
  EXPECT_EQ(doc["s"].Value(), "hi");
  EXPECT_EQ(doc["i"].AsString(), "42");
  EXPECT_EQ(doc["t"].AsString(), "true");
  // This document has no "cells", so the read gives the empty string.
  EXPECT_EQ(doc["cells"].AsString(), "");
  EXPECT_FLOAT_EQ(doc["x"].AsFloat(), 2.5f);
  EXPECT_FLOAT_EQ(doc["ns"].AsFloat(), 2.0f);
  // This is 2^53 + 1, which a double cannot hold, so the read must not pass through floating
  // point.
  EXPECT_EQ(doc["big"].AsLong(), 9007199254740993LL);
  EXPECT_EQ(doc["neg"].AsLong(), -9000000000LL);
  // Fits in 64 bits but not in an int, so the same member stops at INT_MIN here.
  EXPECT_EQ(doc["neg"].AsInt(), INT_MIN);
}

TEST(Json, ObjectsAndKeys) {
  Json doc = Json::Parse(R"({"game":{"star_amount":3},"sound_manager":{}})");
  EXPECT_TRUE(doc.IsObject());
  EXPECT_TRUE(doc.HasKey("game"));
  EXPECT_FALSE(doc.HasKey("home"));
  EXPECT_EQ(doc.Count(), 2);
  EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"game", "sound_manager"}));
  EXPECT_TRUE(doc["game"].AsObject().Exists());
  // AsObject() on a number gives an absent node, where AsArray() would throw.
  EXPECT_FALSE(doc["game"]["star_amount"].AsObject().Exists());
  EXPECT_EQ(doc["sound_manager"].Dump(), "{}");
  EXPECT_EQ(Json::Parse(" [1, 2,{\"a\" : \"b\"}] ").Dump(), R"([1,2,{"a":"b"}])");
}

TEST(Json, NodesKeepTheirDocumentAlive) {
  Json section;
  {
    Json doc = Json::Parse(R"({"game":{"hint_amount":3}})");
    // The node must share ownership of the parsed document, or the read after this block would
    // touch freed memory.
    section = doc["game"];
  }
  EXPECT_EQ(section["hint_amount"].AsInt(), 3);
}

TEST(Json, ParseErrorsCarryTheReason) {
  for (const char* text : {R"({"rows":"5})", R"({"rows":5}})", "[1,2", "{rows:5}", "\x01"}) {
    try {
      Json::Parse(text);
      // ADD_FAILURE() records the failure without leaving the loop, so the remaining texts are
      // still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find("error"), std::string::npos) << error.what();
      // The library's own "[json.exception" prefix must not reach the message.
      EXPECT_EQ(std::string(error.what()).find("[json.exception"), std::string::npos) << error.what();
    }
  }
}

TEST(Json, BlankTextHasNoDocument) {
  for (const char* text : {"", "   ", "\n\t\r "}) {
    Json doc = Json::Parse(text);
    EXPECT_FALSE(doc.Exists());
    EXPECT_TRUE(doc.IsNull());
  }
}

TEST(Json, HostileNestingIsAnErrorNotACrash) {
  EXPECT_THROW(Json::Parse(std::string(200000, '[')), JsonError);
  // The brackets balance here, so depth alone is the reason for the error. The limit lies
  // somewhere between the 200 levels accepted below and 100000.
  EXPECT_THROW(Json::Parse(std::string(100000, '[') + std::string(100000, ']')), JsonError);
  std::string fine = std::string(200, '[') + "7" + std::string(200, ']');
  Json doc = Json::Parse(fine);
  Json inner = doc;
  for (int i = 0; i < 200; ++i) inner = inner[0];
  EXPECT_EQ(inner.AsInt(), 7);
}

TEST(Json, FromValueAndInvalidTextInDump) {
  // nlohmann turns a braced list of pairs that start with a string into an object, not an array.
  Json arg = Json::From(nlohmann::json{{"value", "DailyScore"}});
  EXPECT_EQ(arg["value"].AsString(), "DailyScore");
  EXPECT_EQ(arg.Dump(), R"({"value":"DailyScore"})");
  // A string with broken UTF-8 still prints (as U+FFFD) instead of throwing.
  Json broken = Json::From(nlohmann::json(std::string("a\xff")));
  EXPECT_EQ(broken.Dump(), "\"a\xef\xbf\xbd\"");
}

}  // namespace
}  // namespace lumo::test
