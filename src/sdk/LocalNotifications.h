// Local notifications as the platform keeps them: each scheduled one (title, body, delay and
// the time it fires) is held in a notifications file in the data folder, replaced atomically
// whenever the schedule changes; cancelling every notification empties it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace sdk {

class LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  enum class SmallIcon { Star };

  struct Notification {
    std::string title;
    std::string body;
    int64_t delaySeconds = 0;
    int64_t fireTime = 0;  // UTC seconds: the clock at scheduling plus the delay
    engine::Color smallIconColor;
    SmallIcon smallIcon = SmallIcon::Star;
    bool largeIconIsAppIcon = true;
  };

  // Changes made while a batch is open are written once, when the last open batch closes
  // (as a platform commits a group of requests): a launch's ten reminders cost one write.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // Removes every notification this application scheduled.
  static void CancelAll();
  // Schedules one notification with the application's icon, `delaySeconds` from now.
  static void Schedule(int64_t delaySeconds, const std::string& title, const std::string& body,
                       engine::Color smallIconColor, SmallIcon smallIcon);
  // What is scheduled now, in scheduling order (as read back from the file).
  static std::vector<Notification> Scheduled();
  static std::string FilePath();

 private:
  static bool Write(const std::vector<Notification>& notifications);
  static std::vector<Notification> ReadFile();
  static void Change(std::vector<Notification> notifications);
};

}  // namespace sdk
