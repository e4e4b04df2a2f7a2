// Input scripts: what a line means, and a clear error instead of a guess for a bad one.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

namespace lumo::test {
using namespace engine;
namespace {

TEST(InputScript, ReadsTimedPointerAndKeyEvents) {
  std::string error;
  auto script = InputScript::Parse(
      "# a drag with the mouse, then a finger\n"
      "0.5 down 120 340\n"
      "0.6 drag 150.5 340   # moving right\n"
      "\n"
      "0.6 up 150 340\n"
      "1 down 10 20 finger 3\n"
      "2 key back\n"
      "3 quit\n",
      &error);
  ASSERT_TRUE(script) << error;
  using K = InputScript::Kind;
  const auto& e = script->events();
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].kind, K::Down);
  EXPECT_EQ(e[0].pointerId, -1);
  EXPECT_FLOAT_EQ(e[1].position.x, 150.5f);
  EXPECT_EQ(e[2].kind, K::Up);
  EXPECT_EQ(e[3].pointerId, 3);
  EXPECT_EQ(e[4].kind, K::KeyBack);
  EXPECT_EQ(e[5].kind, K::Quit);
  EXPECT_FLOAT_EQ(script->endTime(), 3.0f);

  // Events come out once, in order, when their time has come.
  EXPECT_TRUE(script->TakeDue(0.4f).empty());
  EXPECT_EQ(script->TakeDue(0.6f).size(), 3u);
  EXPECT_EQ(script->TakeDue(0.6f).size(), 0u);
  EXPECT_EQ(script->TakeDue(10.0f).size(), 3u);
  EXPECT_TRUE(script->finished());
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"x down 1 2", "line 1"},
      {"0.1 down 1 2\n0.05 up 1 2", "line 2"},  // time going backwards
      {"0.1 tap 1 2", "line 1"},
      {"0.1 down 1", "line 1"},
      {"0.1 down 1 2 finger -1", "line 1"},
      {"0.1 down 1 2 finger 1.5", "line 1"},
      {"0.1 down 1 2 finger 1e20", "line 1"},  // past int's range
      {"0.1 key home", "line 1"},
      {"\n\n0.1 quit now", "line 3"},
      {"-1 quit", "line 1"},
      {"nan quit", "line 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
}  // namespace lumo::test
