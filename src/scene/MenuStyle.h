// The menus' look, read once at start-up: colours from content/menu.json, the typefaces and
// the SVG icons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/IconSet.h"
#include "art/Typefaces.h"
#include "engine/core/Color.h"

namespace lumo::pathgrid {

struct MenuStyle {
  // The accent marks open items and the menu bars; the grey marks locked ones.
  engine::Color accent{0.0f, 0.83137256f, 1.0f, 1.0f};
  engine::Color locked{0.6901961f, 0.6901961f, 0.6901961f, 1.0f};
  engine::Color background{0.07f, 0.08f, 0.11f, 1.0f};
  engine::Color panel{0.12f, 0.14f, 0.2f, 1.0f};
  engine::Color panelRaised{0.16f, 0.19f, 0.27f, 1.0f};
  engine::Color text{0.95f, 0.96f, 0.97f, 1.0f};
  engine::Color textDim{0.6f, 0.64f, 0.71f, 1.0f};
  engine::Color onAccent{0.04f, 0.1f, 0.14f, 1.0f};
  engine::Color star{1.0f, 0.82f, 0.25f, 1.0f};
  engine::Color notification{1.0f, 0.3f, 0.42f, 1.0f};
  Typefaces fonts;
  IconSet icons;

  static constexpr const char* kFile = "content/menu.json";

  // The colours in `json`; a missing or unreadable one keeps its default and adds a line.
  static void ParseColours(std::string_view json, MenuStyle& style, std::vector<std::string>* problems);
  // Colours, typefaces and icons below the content root; problems go to the log.
  static MenuStyle Load(const std::string& contentRoot);
};

}  // namespace lumo::pathgrid
