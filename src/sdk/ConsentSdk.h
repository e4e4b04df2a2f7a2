// Stand-in of a consent-management service: initialised with an API key and a notice id, it
// shows its consent notice at the first start and keeps the player's answer in the
// preferences. The other stand-ins ask it whether they may record anything.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SingletonComponent.h"
#include "sdk/DelayedAnswers.h"
#include "sdk/OverlayUi.h"
#include "sdk/ServiceSettings.h"

namespace engine {
class GameObject;
}

namespace sdk {

enum class ConsentStatus { Unknown = 0, Accepted = 1, Declined = 2 };

struct ConsentParameters {
  std::string apiKey;
  std::string localConfigurationPath;
  std::string remoteConfigurationUrl;
  std::string providerId;
  bool disableRemoteConfiguration = false;
  std::string languageCode;
  std::string noticeId;
  std::string tvNoticeId;
  bool isAndroidTv = false;
};

class ConsentSdk : public engine::SingletonComponent<ConsentSdk> {
 public:
  static constexpr const char* kStatusKey = "consentStatus";  // preference: a ConsentStatus
  static constexpr const char* kAcceptButton = "consentAcceptButton";
  static constexpr const char* kDeclineButton = "consentDeclineButton";
  static constexpr const char* kNoticeName = "consentNotice";

  // The player's answer as kept in the preferences.
  static ConsentStatus StoredStatus();
  // The answer in force: the run's own answer, else the stored one.
  ConsentStatus CurrentStatus() const;
  // What recorders may do when no consent service runs at all: record (nothing to ask).
  static ConsentStatus StatusOrAccepted();

  // "consent" settings: "answer" ("accept" or "decline") answers the notice for this run.
  void Configure(const ServiceSettings& settings);
  // The faces and colours of the notice (the game lends its own).
  void SetStyle(const overlay::Style& style) { style_ = style; }
  void Initialize(const ConsentParameters& parameters, std::function<void()> onReady);
  // Shows the notice when the player has not answered yet (unless the run answered it).
  void SetupUi();
  bool isNoticeShown() const;
  const ConsentParameters& parameters() const { return parameters_; }

  // Raised when the player answers (or the run's setting answers for them).
  engine::Event<ConsentStatus> onStatusChanged;

  void Answer(ConsentStatus status);

 protected:
  void Update() override;

 private:
  void ShowNotice();

  ConsentParameters parameters_;
  overlay::Style style_;
  std::optional<ConsentStatus> runAnswer_;
  DelayedAnswers answers_;
  bool initialized_ = false;
  engine::Ref<engine::GameObject> notice_;
};

}  // namespace sdk
