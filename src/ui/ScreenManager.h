// Switches between screens by id with transitions, keeps the back stack, handles the back key.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "ui/IChallengeState.h"
#include "ui/Screen.h"

namespace lumo {

class ScreenManager : public engine::SingletonComponent<ScreenManager> {
 public:
  std::string homeScreenId = "main";
  // Scene data.
  std::vector<engine::Ref<Screen>> screens;
  // Ids left by forward navigation; the last is the top.
  std::vector<std::string> backStack;
  engine::Ref<Screen> currentScreen;
  engine::Event<std::string, std::string> OnSwitchingScreens;  // (from, to)
  engine::Event<std::string> OnShowingScreen;

  const std::string& HomeScreenId() const { return homeScreenId; }
  std::string CurrentScreenId() const;

  void Start() override;
  void Update() override;

  // Forward navigation: ignores the current id and guards a running challenge.
  void Show(const std::string& screenId);
  void Show(const std::string& screenId, bool back, bool immediate);
  void Back();
  void BackTo(const std::string& screenId);
  void Home();
  void ShowHomeScene();
  void ClearBackStack();
  Screen* GetScreenById(const std::string& id) const;

 private:
  bool LeavingRunningChallenge();
  engine::Ref<IChallengeState> challengeSource;
};

}  // namespace lumo
