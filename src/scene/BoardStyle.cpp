// The board's colours, read from content/board.json: the line palette and the cell pictures'
// tints.
#include "scene/BoardStyle.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/ui/RichText.h"

namespace lumo::pathgrid {

namespace {

// Writes to `out` only when the text parses, so on failure the caller's default stays in place and
// the key is reported.
void ReadColor(const engine::Json& root, const char* key, engine::Color& out, std::vector<std::string>* problems) {
  const engine::Json node = root[key];
  if (auto c = engine::RichText::ParseHexColor(node.AsString())) {
    out = *c;
  } else if (problems) {
    problems->push_back(std::string("\"") + key + "\" is no #RRGGBB colour");
  }
}

}  // namespace

BoardStyle BoardStyle::Parse(std::string_view json, std::vector<std::string>* problems) {
  // Starts from the defaults of the struct, and everything below only overwrites them, so
  // returning early on a syntax error still gives a complete style.
  BoardStyle style;
  engine::Json root;
  try {
    root = engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    if (problems) problems->push_back(e.what());
    return style;
  }
  // Gathered apart from style.lineColors, so that the default palette is replaced only when at
  // least one colour was read.
  std::vector<engine::Color> palette;
  const engine::Json colors = root["lineColors"];
  for (int i = 0; i < colors.Count(); ++i) {
    if (auto c = engine::RichText::ParseHexColor(colors[i].AsString()))
      palette.push_back(*c);
    else if (problems)
      problems->push_back("\"lineColors\" entry " + std::to_string(i) + " is no #RRGGBB colour");
  }
  // Because of this test lineColors is never empty: without a usable entry it keeps its single
  // default grey.
  if (!palette.empty())
    style.lineColors = palette;
  else if (problems)
    problems->push_back("\"lineColors\" holds no colour");
  const engine::Json labels = root["lineLabels"];
  // Labels are added to an empty list, as they have no default, and each keeps its position from
  // the file.
  for (int i = 0; i < labels.Count(); ++i) style.lineLabels.push_back(labels[i].AsString());
  // Compares with the palette now in force, so this must come after lineColors is settled. With 6
  // colours and 4 labels it reports a problem but keeps the 4.
  if (style.lineLabels.size() < style.lineColors.size() && problems)
    problems->push_back("\"lineLabels\" has fewer letters than there are colours");
  ReadColor(root, "screenBackground", style.screenBackground, problems);
  ReadColor(root, "cellBackground", style.cellBackground, problems);
  ReadColor(root, "block", style.block, problems);
  ReadColor(root, "gridLine", style.gridLine, problems);
  ReadColor(root, "border", style.border, problems);
  ReadColor(root, "hint", style.hint, problems);
  // The type is tested first, so that a missing or non-numeric value leaves the default alpha
  // alone and is reported.
  if (root["placedAlpha"].IsNumber())
    style.placedAlpha = root["placedAlpha"].AsFloat();
  else if (problems)
    problems->push_back("\"placedAlpha\" is no number");
  return style;
}

BoardStyle BoardStyle::Load(const std::string& contentRoot) {
  const std::string path = contentRoot + "/" + kFile;
  std::vector<std::string> problems;
  // Stays at the defaults when the file cannot be read; the reason is then logged like a parse
  // problem.
  BoardStyle style;
  std::string fault;
  if (auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault))
    style = Parse(*text, &problems);
  else
    problems.push_back(fault);
  for (const std::string& p : problems) engine::Log::Warning("[BoardStyle] " + path + ": " + p);
  return style;
}

}  // namespace lumo::pathgrid
