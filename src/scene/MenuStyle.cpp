// The menus' look: colours, typefaces, icons.
#include "scene/MenuStyle.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"
#include "engine/ui/RichText.h"

namespace lumo::pathgrid {

// Fills a style that starts from its built-in colours, so failed input costs a default and a
// warning rather than the start-up. `Load` reads the colour file, passes its text to
// `ParseColours`, logs the gathered problems with the path, then loads typefaces and icons whether
// or not the colours were read. `ParseColours` writes straight into the style it is given and
// skips reporting when `problems` is null.
void MenuStyle::ParseColours(std::string_view json, MenuStyle& style, std::vector<std::string>* problems) {
  engine::Json root;
  try {
    root = engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    // Text that does not parse adds one line in total and leaves all the colours untouched.
    if (problems) problems->push_back(e.what());
    return;
  }
  // Ties each key to the field it overwrites; a new colour needs an entry here to be read from the
  // file.
  const std::pair<const char*, engine::Color*> entries[] = {{"accent", &style.accent},
                                                            {"locked", &style.locked},
                                                            {"background", &style.background},
                                                            {"panel", &style.panel},
                                                            {"panelRaised", &style.panelRaised},
                                                            {"text", &style.text},
                                                            {"textDim", &style.textDim},
                                                            {"onAccent", &style.onAccent},
                                                            {"star", &style.star},
                                                            {"notification", &style.notification}};
  for (const auto& [key, colour] : entries) {
    if (auto c = engine::RichText::ParseHexColor(root[key].AsString()))
      *colour = *c;
    else if (problems)
      problems->push_back(std::string("\"") + key + "\" is no #RRGGBB colour");
  }
}

MenuStyle MenuStyle::Load(const std::string& contentRoot) {
  MenuStyle style;
  const std::string path = contentRoot + "/" + kFile;
  std::vector<std::string> problems;
  std::string fault;
  if (auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault))
    ParseColours(*text, style, &problems);
  else
    problems.push_back(fault);
  for (const std::string& p : problems) engine::Log::Warning("[MenuStyle] " + path + ": " + p);
  style.fonts = Typefaces::Load(contentRoot);
  style.icons = IconSet::Load(contentRoot);
  return style;
}

}  // namespace lumo::pathgrid
