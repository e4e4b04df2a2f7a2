// Challenge screen: sign-in with retries, guest names, renaming, the daily and weekly boards.
#include "screens/ChallengeScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLoading = "Loading leaderboard...";
constexpr const char* kNoData = "No data at this time.";
constexpr const char* kGuestPrefix = "Guest_";
constexpr const char* kLeaderboardScript = "GetLeaderboardData";
constexpr const char* kNameSaved = "save display name complete";
constexpr const char* kNameTooShort = "name is too short";
constexpr int kGuestDigitsFrom = 100000000;
constexpr int kGuestDigitsTo = 999999999;
constexpr size_t kShortestName = 3;  // a name needs more than this many characters
const engine::Color kSelectedTab(0.0f, 212.0f / 255.0f, 1.0f, 1.0f);
const engine::Color kPlainTab(50.0f / 255.0f, 170.0f / 255.0f, 195.0f / 255.0f, 1.0f);

// Characters, not bytes: a name in any script counts its letters.
size_t Utf8Length(const std::string& text) {
  // In UTF-8 each byte after the first of a character has 10 as its top two bits, so only first
  // bytes are counted: "é" is the bytes C3 A9 and counts once.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

void ChallengeScreen::Initialize() { Screen::Initialize(); }

// The flag and the counter are set before AuthenticateDevice, because its failure handler reads
// both: with shown_ still false it would schedule no retry, and with an old count the first wait
// would not be the shortest one.
void ChallengeScreen::Show(bool back, bool immediate) {
  Screen::Show(back, immediate);
  shown_ = true;
  signInFailures_ = 0;
  if (engine::Text* desc = leaderboardDescText.get()) {
    desc->text = kLoading;
    desc->gameObject()->SetActive(true);
  }
  AuthenticateDevice();
}

// Stops a waiting retry but does not cancel a sign-in under way; if that one fails later, its
// handler finds shown_ false and schedules nothing.
void ChallengeScreen::Hide(bool back, bool immediate) {
  Screen::Hide(back, immediate);
  shown_ = false;
  if (retry_) StopRoutine(retry_);
  retry_ = {};
}

// Doubles from one second: failures 1, 2, 3, 4 and 5 give 1, 2, 4, 8 and 16 seconds, and the sixth
// would give 32 but is held at 30. Zero or a negative count gives the same wait as 1.
float ChallengeScreen::RetryDelay(int failures) {
  const float delay = kFirstRetrySeconds * std::pow(2.0f, static_cast<float>(std::max(0, failures - 1)));
  return std::min(delay, kLongestRetrySeconds);
}

void ChallengeScreen::AuthenticateDevice() {
  // Both handlers keep this number and compare it with the member when they run, so once a newer
  // attempt has started, the answer of an older one changes nothing.
  const int attempt = ++signInAttempt_;
  engine::Ref<ChallengeScreen> self(this);
  service->SignIn(
      engine::Device::UniqueIdentifier() + "c",
      [self, attempt](bool newlyCreated) {
        if (!self || attempt != self->signInAttempt_) return;
        self->signInFailures_ = 0;
        // Only an account made by this sign-in gets a guest name here; GetRandomUserName also
        // sends it to the service.
        if (newlyCreated && self->nameText) self->nameText->text = self->GetRandomUserName();
        self->GetLeaderboard(kWeekly);
      },
      [self, attempt](const std::string& report) {
        if (!self || attempt != self->signInAttempt_) return;
        // A server that stays unreachable is one line in the log, not one per retry.
        if (self->signInFailures_ == 0 || report != self->lastSignInFailure_) self->OnRequestFailure(report);
        // Stored only after the comparison above, which needs the report of the failure before
        // this one.
        self->lastSignInFailure_ = report;
        // Tried again while the screen is up, each wait twice the last, up to half a minute.
        if (!self->shown_ || !self->isActiveAndEnabled()) return;
        // Counted before the delay is worked out, so the first failure passes 1 and waits one
        // second.
        ++self->signInFailures_;
        self->retry_ = self->StartRoutine(self->RetrySignIn(RetryDelay(self->signInFailures_)));
      });
}

engine::Routine ChallengeScreen::RetrySignIn(float delay) {
  co_await engine::WaitForSeconds(delay);
  // Cleared before signing in again: a failure answered within that call stores a new handle here,
  // and clearing afterwards would lose it, leaving Hide nothing to stop.
  retry_ = {};
  if (shown_) AuthenticateDevice();
}

// Starts over without waiting out the current delay. The pending retry is stopped first so that it
// can't start a second attempt beside this one, and the waits begin again at one second.
void ChallengeScreen::ReAuthenticate() {
  if (retry_) StopRoutine(retry_);
  retry_ = {};
  signInFailures_ = 0;
  AuthenticateDevice();
}

// Returns the name at once, without waiting for the service to accept it; a refusal is only
// logged. The range gives nine digits after the prefix.
std::string ChallengeScreen::GetRandomUserName() {
  const std::string name = kGuestPrefix + std::to_string(engine::Random::Range(kGuestDigitsFrom, kGuestDigitsTo));
  engine::Ref<ChallengeScreen> self(this);
  service->SetDisplayName(
      name, [] { engine::Log::Info(kNameSaved); },
      [self](const std::string& report) {
        if (self) self->OnRequestFailure(report);
      });
  return name;
}

void ChallengeScreen::EditName() {
  if (!editNameField) return;
  const std::string name = editNameField->text();
  // Three characters are still too few: "Ann" is turned down and "Anna" goes through.
  if (Utf8Length(name) <= kShortestName) {
    engine::Log::Info(kNameTooShort);
    return;
  }
  engine::Ref<ChallengeScreen> self(this);
  service->SetDisplayName(
      name,
      [self, name] {
        engine::Log::Info(kNameSaved);
        // Unlike a guest name, an edited one reaches the label only once the service has accepted
        // it.
        if (self && self->nameText) self->nameText->text = name;
      },
      [self](const std::string& report) {
        if (self) self->OnRequestFailure(report);
      });
}

void ChallengeScreen::OnRequestFailure(const std::string& errorReport) { engine::Log::Error(errorReport); }

// The type does double duty: it picks the highlighted tab and is sent to the script as its "value"
// argument. A type other than the two known ones leaves the tab colours alone and is still
// requested.
void ChallengeScreen::GetLeaderboard(const std::string& leaderboardType) {
  if (leaderboardType == kDaily) {
    if (dailyTab) dailyTab->color = kSelectedTab;
    if (weeklyTab) weeklyTab->color = kPlainTab;
  } else if (leaderboardType == kWeekly) {
    if (dailyTab) dailyTab->color = kPlainTab;
    if (weeklyTab) weeklyTab->color = kSelectedTab;
  }
  ClearRows();
  if (engine::Text* desc = leaderboardDescText.get()) {
    desc->text = kLoading;
    desc->gameObject()->SetActive(true);
  }
  engine::Ref<ChallengeScreen> self(this);
  service->ExecuteScript(
      kLeaderboardScript, {{"value", leaderboardType}},
      [self](const engine::Json& result) {
        if (self) self->OnLeaderboardResult(result);
      },
      [self](const std::string& report) {
        if (self) self->OnRequestFailure(report);
      });
}

void ChallengeScreen::ClearRows() {
  engine::RectTransform* list = content.get();
  if (!list) return;
  // Rows go at once: a result that arrives this frame adds to an empty list.
  std::vector<engine::GameObject*> rows;
  // Collected first, because detaching a row changes the child count and indices this loop relies
  // on.
  for (int i = 0; i < list->childCount(); ++i) rows.push_back(list->GetChild(i)->gameObject());
  for (engine::GameObject* row : rows) {
    row->transform()->SetParent(nullptr, false);
    engine::Destroy(row);
  }
}

std::vector<engine::Json> ChallengeScreen::parseStringToJsonObject(const engine::Json& value) {
  std::vector<engine::Json> entries;
  engine::Json array;
  try {
    // A value that isn't a string is written out and parsed again, so both forms take one path; a
    // JSON null ends up as a non-array and gives an empty list.
    array = value.IsString() ? engine::Json::Parse(value.AsString()) : engine::Json::Parse(value.Dump());
  } catch (const engine::JsonError&) {
    return entries;
  }
  if (!array.IsArray()) return entries;
  // The backend client lets each entry come as a string holding its JSON, as the array may.
  for (const engine::Json& entry : array.AsArray()) {
    engine::Json object = entry;
    if (entry.IsString()) {
      try {
        object = engine::Json::Parse(entry.AsString());
      } catch (const engine::JsonError&) {
        object = engine::Json();
      }
    }
    // No entry is skipped in this loop, since AddRow takes the rank from the index and a gap would
    // move later players up.
    entries.push_back(object.AsObject());
  }
  return entries;
}

void ChallengeScreen::OnLeaderboardResult(const engine::Json& result) {
  // 1. The player's name, or a new guest name when the server has none.
  const engine::Json displayName = result["displayName"];
  if (nameText) nameText->text = displayName.IsString() ? displayName.AsString() : GetRandomUserName();
  // 2.-3. The rows.
  const std::vector<engine::Json> entries = parseStringToJsonObject(result["leaderboard"]);
  if (engine::Text* desc = leaderboardDescText.get()) {
    if (entries.empty())
      desc->text = kNoData;
    else
      desc->gameObject()->SetActive(false);
  }
  for (size_t i = 0; i < entries.size(); ++i) AddRow(static_cast<int>(i), entries[i]);
  // 4. The player's own best of the day and of the week.
  if (todayBest) todayBest->text = "-";
  if (weeklyBest) weeklyBest->text = "-";
  // Zeroed first, so a result with no daily statistic doesn't leave an earlier day's best in the
  // preferences.
  engine::Prefs::SetInt(kTodayBestKey, 0);
  for (const engine::Json& statistic : parseStringToJsonObject(result["score"])) {
    const std::string name = statistic["StatisticName"].AsString();
    if (name == kDaily) {
      if (todayBest) todayBest->text = statistic["Value"].AsString();
      engine::Prefs::SetInt(kTodayBestKey, statistic["Value"].AsInt());
    } else if (name == kWeekly) {
      if (weeklyBest) weeklyBest->text = statistic["Value"].AsString();
    }
  }
  // 5.
  ScrollToTop(scrollRect.get());
}

// Relies on the template's child order: child 1 holds the name, and child 1 of child 2 the score.
// Parts that aren't there are left out. The index counts from zero, so index 0 with the name Anna
// reads "1.Anna".
void ChallengeScreen::AddRow(int index, const engine::Json& entry) {
  engine::RectTransform* list = content.get();
  if (!list || !leaderboardItemTemplate) return;
  engine::GameObject* row = leaderboardItemTemplate.Instantiate(list);
  if (!row) return;
  row->transform()->SetLocalScale({1, 1, 1});
  engine::Transform* t = row->transform();
  const engine::Json name = entry["DisplayName"];
  if (t->childCount() > 1)
    if (auto* label = t->GetChild(1)->gameObject()->GetComponent<engine::Text>())
      label->text = std::to_string(index + 1) + "." + (name.IsString() ? name.AsString() : "");
  if (t->childCount() > 2 && t->GetChild(2)->childCount() > 1)
    if (auto* score = t->GetChild(2)->GetChild(1)->gameObject()->GetComponent<engine::Text>())
      score->text = entry["StatValue"].AsString();
}

void ChallengeScreen::ScrollToTop(engine::ScrollRect* scroll) {
  if (!scroll) return;
  // The layout is rebuilt first so that the scroll position is set against the height of the rows
  // just added; 1 is the top.
  if (scroll->content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->content.get());
  scroll->SetVerticalNormalizedPosition(1.0f);
}
