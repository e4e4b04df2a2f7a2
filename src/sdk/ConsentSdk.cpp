// Consent stand-in: the notice, the stored answer, and the answer of a run.
#include "sdk/ConsentSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/OverlayUi.h"

namespace sdk {
namespace {

constexpr float kReadyDelay = 0.2f;  // a real service loads its configuration first
constexpr int kNoticeOrder = 30000;  // above the game and its adverts
const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.72f);
const engine::Color kPanel(0.12f, 0.14f, 0.19f, 1.0f);
const engine::Color kAccept(0.0f, 0.62f, 0.78f, 1.0f);
const engine::Color kDecline(0.28f, 0.3f, 0.36f, 1.0f);
const engine::Color kBody(0.82f, 0.85f, 0.9f, 1.0f);

constexpr const char* kTitle = "Your privacy";
constexpr const char* kBodyText =
    "We and our partners use your device's data to measure how the game is played and to show "
    "adverts that suit you. You can play either way: declining only means that nothing is "
    "measured and adverts are not personalised.";

}  // namespace

ConsentStatus ConsentSdk::StoredStatus() {
  const int value = engine::Prefs::GetInt(kStatusKey);
  if (value == static_cast<int>(ConsentStatus::Accepted)) return ConsentStatus::Accepted;
  if (value == static_cast<int>(ConsentStatus::Declined)) return ConsentStatus::Declined;
  return ConsentStatus::Unknown;
}

ConsentStatus ConsentSdk::CurrentStatus() const { return runAnswer_ ? *runAnswer_ : StoredStatus(); }

ConsentStatus ConsentSdk::StatusOrAccepted() {
  return Exists() ? Instance()->CurrentStatus() : ConsentStatus::Accepted;
}

void ConsentSdk::Configure(const ServiceSettings& settings) {
  const std::string answer = settings.Section("consent")["answer"].AsString();
  if (answer == "accept")
    runAnswer_ = ConsentStatus::Accepted;
  else if (answer == "decline")
    runAnswer_ = ConsentStatus::Declined;
  else if (!answer.empty())
    engine::Log::Warning("[ConsentSdk] Unknown consent answer \"" + answer + "\"; the notice asks the player");
}

void ConsentSdk::Initialize(const ConsentParameters& parameters, std::function<void()> onReady) {
  parameters_ = parameters;
  answers_.After(kReadyDelay, [this, onReady = std::move(onReady)] {
    initialized_ = true;
    if (onReady) onReady();
  });
}

void ConsentSdk::SetupUi() {
  if (runAnswer_) {
    Answer(*runAnswer_);
    return;
  }
  if (StoredStatus() == ConsentStatus::Unknown) ShowNotice();
}

bool ConsentSdk::isNoticeShown() const { return notice_ && notice_->activeSelf(); }

void ConsentSdk::Answer(ConsentStatus status) {
  engine::Prefs::SetInt(kStatusKey, static_cast<int>(status));
  engine::Prefs::Save();
  if (runAnswer_) runAnswer_ = status;
  if (notice_) engine::Destroy(notice_.get());
  notice_ = {};
  onStatusChanged.Invoke(status);
}

void ConsentSdk::Update() { answers_.Tick(engine::Time::unscaledDeltaTime()); }

void ConsentSdk::ShowNotice() {
  if (notice_) return;
  engine::Scene& s = *scene();
  engine::RectTransform* root = overlay::Canvas(s, kNoticeName, kNoticeOrder);
  overlay::Fill(root, kDim);  // takes every pointer: the game waits for the answer
  engine::RectTransform* panel = overlay::Rect(s, "Panel", root, {0.06f, 0.3f}, {0.94f, 0.7f});
  overlay::Fill(panel, kPanel);
  overlay::Label(s, "Title", overlay::Rect(s, "TitleRow", panel, {0, 0.8f}, {1, 0.95f}), kTitle, 64,
                 engine::Color::white(), true);
  engine::Text* body = overlay::Label(s, "Body", overlay::Rect(s, "BodyRow", panel, {0.07f, 0.3f}, {0.93f, 0.78f}),
                                      kBodyText, 40, kBody);
  body->lineSpacing = 1.15f;
  engine::Button* decline =
      overlay::Button(s, kDeclineButton, panel, "Decline", kDecline, {0.07f, 0.07f}, {0.47f, 0.24f});
  engine::Button* accept = overlay::Button(s, kAcceptButton, panel, "Accept", kAccept, {0.53f, 0.07f}, {0.93f, 0.24f});
  decline->onClick.AddListener([this] { Answer(ConsentStatus::Declined); });
  accept->onClick.AddListener([this] { Answer(ConsentStatus::Accepted); });
  notice_ = engine::Ref<engine::GameObject>(root->gameObject());
}

}  // namespace sdk
