// A bundle of the catalogue: its header name, the row template its packs are listed with,
// and its packs in display order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/PackInfo.h"

namespace lumo::pathgrid {

class BundleInfo {
 public:
  // Configuration (from the catalogue); read, never written, by the game.
  std::string bundleName;
  std::string packListItemTemplate;  // the name of the prefab the pack list uses for its rows
  std::vector<std::shared_ptr<PackInfo>> packInfos;

  const std::string& BundleName() const { return bundleName; }
  const std::string& PackListItemTemplate() const { return packListItemTemplate; }
  const std::vector<std::shared_ptr<PackInfo>>& PackInfos() const { return packInfos; }
};

}  // namespace lumo::pathgrid
