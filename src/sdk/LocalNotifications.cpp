// The notification schedule, kept in the data folder as JSON.
#include "sdk/LocalNotifications.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"

namespace sdk {

namespace {
// Treats the schedule as one whole list: a change builds the complete new list and hands it to
// Change, which writes it to the file or parks it in memory while a batch is open. Scheduled
// prefers the parked list over the file, so changes within a batch build on one another. The batch
// counter and the parked list are shared by the whole process, so batches may nest.
constexpr const char* kTag = "[LocalNotifications] ";
constexpr const char* kStarIcon = "star";

// The open batches and the schedule they have changed (main thread only, as every caller is).
int openBatches = 0;
// No value means the batch has changed nothing; an empty list means everything was cancelled and
// must still be written.
std::optional<std::vector<LocalNotifications::Notification>> pending;

}  // namespace

LocalNotifications::Batch::Batch() { ++openBatches; }

LocalNotifications::Batch::~Batch() {
  // With two batches open, closing the inner one takes the count from 2 to 1 and returns; the
  // outer one brings it to 0 and writes. A batch without changes leaves the file untouched.
  if (--openBatches > 0 || !pending) return;
  Write(*pending);
  pending.reset();
}

std::string LocalNotifications::FilePath() { return engine::Application::persistentDataPath() + "/" + kFileName; }

void LocalNotifications::Change(std::vector<Notification> notifications) {
  if (openBatches > 0)
    pending = std::move(notifications);
  else
    Write(notifications);
}

// Inside a batch this parks an empty list, so a following Schedule starts from nothing instead of
// the entries still in the file.
void LocalNotifications::CancelAll() { Change({}); }

void LocalNotifications::Schedule(int64_t delaySeconds, const std::string& title, const std::string& body,
                                  engine::Color smallIconColor, SmallIcon smallIcon) {
  std::vector<Notification> notifications = Scheduled();
  // The fire time is absolute: at clock 1000 a delay of 3600 gives 4600, which stays right however
  // much later the file is read.
  notifications.push_back(
      {title, body, delaySeconds, engine::Clock::UtcSeconds() + delaySeconds, smallIconColor, smallIcon, true});
  Change(std::move(notifications));
}

std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled() {
  if (pending) return *pending;
  return ReadFile();
}

std::vector<LocalNotifications::Notification> LocalNotifications::ReadFile() {
  std::vector<Notification> notifications;
  const auto text = engine::FileStorage::ReadAllText(FilePath(), engine::FileCaps::kSettings);
  if (!text) return notifications;
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
    // The platform's own file: a damaged one holds nothing that will fire.
    if (!text->empty()) engine::Log::Warning(std::string(kTag) + "Unreadable schedule in " + FilePath());
    return notifications;
  }
  for (const nlohmann::json& n : doc["notifications"]) {
    if (!n.is_object()) continue;
    // The small icon is not read back: the enum has the single value Star, which the default
    // already supplies.
    Notification read;
    read.title = n.value("title", "");
    read.body = n.value("body", "");
    read.delaySeconds = n.value("delay", int64_t{0});
    read.fireTime = n.value("fire_time", int64_t{0});
    const nlohmann::json color = n.value("small_icon_color", nlohmann::json::array());
    if (color.is_array() && color.size() == 4 && color[0].is_number())
      read.smallIconColor =
          engine::Color(color[0].get<float>(), color[1].get<float>(), color[2].get<float>(), color[3].get<float>());
    read.largeIconIsAppIcon = n.value("large_icon", "") == "app_icon";
    notifications.push_back(std::move(read));
  }
  return notifications;
}

bool LocalNotifications::Write(const std::vector<Notification>& notifications) {
  nlohmann::json list = nlohmann::json::array();
  for (const Notification& n : notifications) {
    list.push_back(
        {{"title", n.title},
         {"body", n.body},
         {"delay", n.delaySeconds},
         {"fire_time", n.fireTime},
         {"small_icon", kStarIcon},
         {"small_icon_color", {n.smallIconColor.r, n.smallIconColor.g, n.smallIconColor.b, n.smallIconColor.a}},
         {"large_icon", n.largeIconIsAppIcon ? "app_icon" : ""}});
  }
  // The nested braces make an object with one key, because the inner pair starts with a string;
  // the four colour numbers above become an array for lack of such pairs.
  const nlohmann::json doc = {{"notifications", list}};
  if (engine::FileStorage::WriteAllText(FilePath(), doc.dump())) return true;
  engine::Log::Warning(std::string(kTag) + "Cannot write " + FilePath());
  return false;
}

}  // namespace sdk
