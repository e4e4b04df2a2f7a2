// The home-decoration screen in a test harness with the shipped rooms: the game manager, a
// popup manager whose other popups only record that they were shown, the sound and analytics
// managers, and frames rendered through the software renderer when asked.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/OffscreenRenderer.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "home/HomeScreen.h"
#include "home/RoomCompletePopup.h"
#include "home/TaskItem.h"

namespace lumo::test {

class HomeFixture {
 public:
  // `contentRoot` holds content/rooms (the shipped rooms by default).
  explicit HomeFixture(int width = 1080, int height = 1920, bool render = false,
                       const std::string& contentRoot = PATHGRID_SOURCE_DIR);

  engine::testing::Harness& harness() { return h_; }
  lumo::pathgrid::GameManager& game() { return *game_; }
  HomeScreen& screen() { return *screen_; }
  RoomCompletePopup& popup() { return *popup_; }

  // Shows the screen at once and steps past the room's setup wait.
  void Show();
  void Hide();
  void StepSeconds(float seconds) { h_.StepSeconds(seconds); }

  // The task rows now offered, top to bottom.
  std::vector<TaskItem*> Rows() const;
  std::vector<std::string> RowTexts() const;
  // Taps the row's buy button as a finger would.
  void Buy(int row);
  // How often each recording popup ("no_internet", "ads_not_ready", ...) was shown.
  int Shown(const std::string& popupId) const;
  // Room-complete events the analytics manager sent.
  int RoomCompleteEvents() const;
  bool CheerPlaying() const;
  bool Playing(const std::string& soundId) const;

  // The pieces of furniture switched on in a room copy.
  static int ActivePieces(const Room& room);

  const engine::OffscreenRenderer& Render();
  void SavePng(const std::string& name) const;

 private:
  engine::testing::Harness h_;
  int width_, height_;
  std::unique_ptr<engine::OffscreenRenderer> renderer_;
  lumo::pathgrid::GameManager* game_ = nullptr;
  HomeScreen* screen_ = nullptr;
  RoomCompletePopup* popup_ = nullptr;
  std::map<std::string, std::shared_ptr<int>> shown_;
};

}  // namespace lumo::test
