// The game's typefaces: the shipped choice, and the fall back to DejaVu Sans.
#include <gtest/gtest.h>

#include "art/Typefaces.h"
#include "engine/platform/FileStorage.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

TEST(Typefaces, ShippedConfigurationPicksTheRoundedAndTheTextFace) {
  const auto text = engine::FileStorage::ReadAllText(std::string(PATHGRID_SOURCE_DIR) + "/" + Typefaces::kFile);
  ASSERT_TRUE(text);
  std::vector<std::string> problems;
  const Typefaces faces = Typefaces::Parse(*text, &problems);
  // scripts/deps.sh installs both families.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_NE(faces.display->path().find("Comfortaa"), std::string::npos);
  EXPECT_NE(faces.text->path().find("Inter"), std::string::npos);
  EXPECT_NE(faces.textBold->path().find("Inter"), std::string::npos);
  EXPECT_NE(faces.text->path(), faces.textBold->path());
}

TEST(Typefaces, MissingFilesFallBackToDejaVuRoleByRole) {
  struct Case {
    const char* json;
    int problems;
  };
  const Case cases[] = {
      // The first file that exists wins; a role with none falls back.
      {R"({"display": ["/no/such.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
           "text": ["/no/such.otf"], "textBold": []})",
       2},
      {R"({"display": 3})", 3},  // wrong kinds and absent roles
      {"{ not json", 1},
      {"", 3},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const Typefaces faces = Typefaces::Parse(c.json, &problems);
    EXPECT_EQ(static_cast<int>(problems.size()), c.problems) << c.json;
    EXPECT_EQ(faces.text, engine::Font::Default()) << c.json;
    EXPECT_EQ(faces.textBold, engine::Font::Default()) << c.json;
  }
  const Typefaces faces = Typefaces::Parse(cases[0].json, nullptr);
  EXPECT_NE(faces.display->path().find("DejaVuSans-Bold"), std::string::npos);
}

}  // namespace
}  // namespace lumo::test
