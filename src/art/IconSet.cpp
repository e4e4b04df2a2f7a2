// The game's icons, read once from content/icons/.
#include "art/IconSet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace lumo::pathgrid {

// Builds a map from name to icon out of the .svg files directly inside one folder, and answers
// lookups from it. Load sorts the paths before reading, since a directory is listed in no set
// order; Add lets a later icon replace an earlier one of the same name. Get changes only the
// record of names it has warned about.
IconSet IconSet::Load(const std::string& contentRoot) {
  IconSet set;
  const std::filesystem::path folder = std::filesystem::path(contentRoot) / kFolder;
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  if (error) engine::Log::Warning("[IconSet] " + folder.string() + " cannot be read: " + error.message());
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (auto icon = SvgIcon::Load(file.string())) set.Add(std::move(icon));
  return set;
}

void IconSet::Add(std::shared_ptr<SvgIcon> icon) {
  if (icon) icons_[icon->name()] = std::move(icon);
}

std::shared_ptr<SvgIcon> IconSet::Get(const std::string& name) const {
  if (auto it = icons_.find(name); it != icons_.end()) return it->second;
  // operator[] enters an unseen name as false, so only its first miss is logged.
  if (!warned_[name]) engine::Log::Warning("[IconSet] There is no icon named " + name);
  warned_[name] = true;
  return nullptr;
}

}  // namespace lumo::pathgrid
