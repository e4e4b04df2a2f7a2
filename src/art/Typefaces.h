// The game's typefaces, read from content/fonts.json: a rounded display face for titles and
// numbers and a clean text face for everything else, each falling back to DejaVu Sans when
// none of its files is installed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace lumo::pathgrid {

struct Typefaces {
  std::shared_ptr<engine::Font> display = engine::Font::Default();
  std::shared_ptr<engine::Font> text = engine::Font::Default();
  std::shared_ptr<engine::Font> textBold = engine::Font::Default();

  static constexpr const char* kFile = "content/fonts.json";

  // Each role lists candidate files; the first that exists wins. A role with none that
  // exists keeps DejaVu Sans and adds a line to `problems`.
  static Typefaces Parse(std::string_view json, std::vector<std::string>* problems);
  // Reads the file below the content root; problems go to the log as warnings.
  static Typefaces Load(const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
