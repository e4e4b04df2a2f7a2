// The game's icons: every SVG file of content/icons/, by name (star, lock, play, check, hand,
// crown, gear, home, back, ...), read once at start-up.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "art/SvgIcon.h"

namespace lumo::pathgrid {

class IconSet {
 public:
  static constexpr const char* kFolder = "content/icons";

  // Reads every .svg file of the folder below the content root; a file that cannot be drawn
  // is left out with a warning line.
  static IconSet Load(const std::string& contentRoot);

  void Add(std::shared_ptr<SvgIcon> icon);
  // The icon, or null with one warning line per missing name (the caller shows nothing).
  std::shared_ptr<SvgIcon> Get(const std::string& name) const;
  size_t size() const { return icons_.size(); }

 private:
  std::map<std::string, std::shared_ptr<SvgIcon>> icons_;
  mutable std::map<std::string, bool> warned_;
};

}  // namespace lumo::pathgrid
