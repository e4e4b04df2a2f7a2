// One rank band: its badge, its name and how many stars it spans. The bands follow each other:
// the first covers star counts 0 to stars - 1, the next the following `stars` counts, and so on.
#pragma once

#include <cstdint>
#include <string>

namespace lumo::pathgrid {

struct RankSystem {
  std::string image;  // the badge's picture in content/ (an icon name)
  std::string rankName;
  int32_t stars = 0;
};

}  // namespace lumo::pathgrid
