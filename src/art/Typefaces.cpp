// The game's typefaces, read from content/fonts.json, with DejaVu Sans as the fallback.
#include "art/Typefaces.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStorage.h"

namespace lumo::pathgrid {

namespace {

void ReadRole(const engine::Json& root, const char* role, std::shared_ptr<engine::Font>& out,
              std::vector<std::string>* problems) {
  const engine::Json files = root[role];
  for (int i = 0; i < files.Count(); ++i) {
    const std::string path = files[i].AsString();
    // A font is opened by name as it is drawn: only a regular file of a sane size is taken.
    if (!path.empty() && engine::FileStorage::RegularFileFault(path, engine::FileCaps::kFont).empty()) {
      out = engine::Font::Create(role, path);
      return;
    }
  }
  if (problems) problems->push_back(std::string("no font file of \"") + role + "\" is installed; using DejaVu Sans");
}

}  // namespace

Typefaces Typefaces::Parse(std::string_view json, std::vector<std::string>* problems) {
  Typefaces faces;
  engine::Json root;
  try {
    root = engine::Json::Parse(json);
  } catch (const engine::JsonError& e) {
    if (problems) problems->push_back(e.what());
    return faces;
  }
  ReadRole(root, "display", faces.display, problems);
  ReadRole(root, "text", faces.text, problems);
  ReadRole(root, "textBold", faces.textBold, problems);
  return faces;
}

Typefaces Typefaces::Load(const std::string& contentRoot) {
  const std::string path = contentRoot + "/" + kFile;
  std::vector<std::string> problems;
  Typefaces faces;
  std::string fault;
  if (auto text = engine::FileStorage::ReadAllText(path, engine::FileCaps::kContent, &fault))
    faces = Parse(*text, &problems);
  else
    problems.push_back(fault + "; using DejaVu Sans");
  for (const std::string& p : problems) engine::Log::Warning("[Typefaces] " + path + ": " + p);
  return faces;
}

}  // namespace lumo::pathgrid
