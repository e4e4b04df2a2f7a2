// The save file reader gives the engine reader's verdict and tree on every input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/SaveFileReader.h"

namespace lumo::test {
using namespace lumo;
namespace {

// "ok <dump>" or "error".
std::string Outcome(engine::Json (*parse)(std::string_view), const std::string& text) {
  // Besides the two results above, "blank" stands for a parse that throws nothing but yields a
  // node that does not exist. Keeping it apart from "error" means a reader that swaps the two
  // verdicts is caught.
  try {
    engine::Json node = parse(text);
    // The " u" mark shows whether a top-level number is stored as unsigned, which the dumped text
    // alone cannot tell. Numbers inside arrays and objects are compared by their text only.
    return node.Exists() ? "ok " + node.Dump() + (node.raw()->is_number_unsigned() ? " u" : "") : "blank";
  } catch (const engine::JsonError&) {
    // The error's message is dropped, so the two readers may word a failure differently. An
    // exception of another type is not caught here and fails the test.
    return "error";
  }
}

TEST(SaveFileReader, AgreesWithTheEngineReader) {
  // Inputs holding a zero byte are built with an explicit length, because a plain literal would
  // end at that byte: "[1,\0]" is five characters, not three. The bracket runs of 256, 257 and 258
  // pin the nesting depth at which the verdict may change.
  const std::vector<std::string> inputs = {
      "",
      "   ",
      "\f\v\n",
      "null",
      "true",
      "false",
      "0",
      "-0",
      "7",
      "-7",
      "01",
      "-01",
      "1.",
      ".5",
      "1.5",
      "-1.5e3",
      "1e400",
      "-1e400",
      "1E+2",
      "1e-2",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "[1,2,3]",
      "[01]",
      "[0,01]",
      "[-01]",
      "[[01]]",
      "[00]",
      "[0]",
      "[1, 2 ,3 ]",
      "[-0,0]",
      "[1,-2,18446744073709551615,1e2]",
      "[1,]",
      "[,1]",
      "[1 2]",
      "[]",
      "[[]]",
      "[[1,2],[3]]",
      "{}",
      "{\"a\":1}",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{a:1}",
      "{\"a\":1,\"a\":2}",
      "{\"b\":{\"c\":[true,false,null]}}",
      "\"plain\"",
      "\"esc \\\" \\\\ \\/ \\b \\f \\n \\r \\t\"",
      "\"\\u0041\\u00e9\"",
      "\"\\u0000\"",
      "\"\\ud83c\\udfb5\"",
      "\"\\ud83c\"",
      "\"\\udfb5\"",
      "\"\\ud83cx\"",
      "\"\\u12\"",
      "\"\\x\"",
      "\"tab\there\"",
      "\"caf\xC3\xA9\"",
      "\"\xC3\"",
      "\"\xFF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xE0\x80\x80\"",
      "\"unterminated",
      "\xEF\xBB\xBF{}",
      "\xEF\xBB{}",
      "\xEF{}",
      "{} x",
      "{}}",
      "tru",
      "nul",
      "[1,2",
      "{\"a\":",
      "-",
      "--1",
      "+1",
      "[1e]",
      "[1e+]",
      "[.1]",
      "[1.e2]",
      " [ 1 , [ 2 , 3 ] ] ",
      std::string(256, '[') + std::string(256, ']'),
      std::string(257, '[') + std::string(257, ']'),
      std::string(258, '[') + std::string(258, ']'),
      std::string(256, '[') + "1" + std::string(256, ']'),
      std::string(257, '[') + "1" + std::string(257, ']'),
      std::string(300, '[') + std::string(300, ']'),
      std::string("\"a\0b\"", 5),
      std::string("[1,\0]", 5),
      std::string("4.43\0", 5),
      std::string("{}\0junk", 7),
      std::string("\0", 1),
  };
  // No expected results are listed, since the engine reader supplies them. EXPECT lets the loop go
  // on, so one run reports each input that differs.
  for (const std::string& input : inputs)
    EXPECT_EQ(Outcome(&SaveFileReader::Parse, input), Outcome(&engine::Json::Parse, input)) << input;
}

TEST(SaveFileReader, ReadsAWholeSave) {
  const std::string text =
      "{\"game\":{\"level_save_datas\":[{\"placed_line_segments\":[[0,0,0,1],[1,0]],\"num_moves\":3,"
      "\"hints\":[],\"id\":\"pack_1\"}],\"star_amount\":-5},\"sound_manager\":{\"is_music_on\":false}}";
  engine::Json root = SaveFileReader::Parse(text);
  // Equality alone would also hold if both readers went wrong in the same way, so the lookups
  // below check values taken from the text, such as the 1 that ends [0,0,0,1].
  EXPECT_EQ(*root.raw(), *engine::Json::Parse(text).raw());
  EXPECT_EQ(root["game"]["level_save_datas"][0]["placed_line_segments"][0][3].AsInt(), 1);
  EXPECT_EQ(root["game"]["star_amount"].AsInt(), -5);
  EXPECT_FALSE(root["sound_manager"]["is_music_on"].AsBool());
}

}  // namespace
}  // namespace lumo::test
