// The texts and look of the local reminders the game schedules at every launch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace lumo::pathgrid {

struct ReminderTexts {
  std::vector<std::string> titles;  // one picked at random for each of days 1 to 4
  std::string body;
  std::string inactivityTitle;  // days 5 to 10
  std::string inactivityBody;
  engine::Color smallIconColor;
};

}  // namespace lumo::pathgrid
