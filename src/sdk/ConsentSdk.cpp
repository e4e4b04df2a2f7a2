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

// Asks the player for consent, keeps the answer in the preferences and tells listeners about it.
// An answer given in the settings is held in runAnswer_ and takes precedence over the stored one,
// so SetupUi applies it without showing the notice. Otherwise the notice appears only while
// nothing valid is stored. Both buttons and the settings answer end in Answer, the one place that
// saves, closes the notice and raises onStatusChanged. Configure must come before SetupUi for its
// answer to count there.
constexpr float kReadyDelay = 0.2f;  // a real service loads its configuration first
constexpr int kNoticeOrder = 30000;  // above the game and its adverts

constexpr const char* kTitle = "Your privacy";
constexpr const char* kBodyText =
    "We and our partners use your device's data to measure how the game is played and to show "
    "adverts that suit you. You can play either way: declining only means that nothing is "
    "measured and adverts are not personalised.";

}  // namespace

ConsentStatus ConsentSdk::StoredStatus() {
  const int value = engine::Prefs::GetInt(kStatusKey);
  // Compared value by value instead of cast, so any other stored number reads as Unknown and the
  // player is asked again.
  if (value == static_cast<int>(ConsentStatus::Accepted)) return ConsentStatus::Accepted;
  if (value == static_cast<int>(ConsentStatus::Declined)) return ConsentStatus::Declined;
  return ConsentStatus::Unknown;
}

ConsentStatus ConsentSdk::CurrentStatus() const { return runAnswer_ ? *runAnswer_ : StoredStatus(); }

ConsentStatus ConsentSdk::StatusOrAccepted() {
  // Without a consent component there is nobody to ask, and callers are told Accepted.
  return Exists() ? Instance()->CurrentStatus() : ConsentStatus::Accepted;
}

void ConsentSdk::Configure(const ServiceSettings& settings) {
  // An absent or empty setting leaves the choice to the stored answer or the notice, without a
  // warning.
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
    // Set before the callback, so code run by onReady already finds the service initialized.
    initialized_ = true;
    if (onReady) onReady();
  });
}

void ConsentSdk::SetupUi() {
  if (runAnswer_) {
    // Goes through Answer although no notice is open, so the choice is saved and listeners hear of
    // it. A choice found in storage raises no event here.
    Answer(*runAnswer_);
    return;
  }
  if (StoredStatus() == ConsentStatus::Unknown) ShowNotice();
}

bool ConsentSdk::isNoticeShown() const { return notice_ && notice_->activeSelf(); }

void ConsentSdk::Answer(ConsentStatus status) {
  engine::Prefs::SetInt(kStatusKey, static_cast<int>(status));
  engine::Prefs::Save();
  // CurrentStatus prefers runAnswer_, so a later, different answer would stay hidden behind the
  // old one if this were not updated too.
  if (runAnswer_) runAnswer_ = status;
  if (notice_) engine::Destroy(notice_.get());
  // Cleared before the listeners run, so they see the notice as closed, and a later ShowNotice can
  // build a new one.
  notice_ = {};
  onStatusChanged.Invoke(status);
}

void ConsentSdk::Update() {
  // The notice waits for an answer: the back key leaves nothing behind it meanwhile.
  if (notice_) overlay::HoldBackKey();
  answers_.Tick(engine::Time::unscaledDeltaTime());
}

void ConsentSdk::ShowNotice() {
  // A second request while one is open must not stack another canvas over it.
  if (notice_) return;
  engine::Scene& s = *scene();
  const overlay::Style& st = style_;
  engine::RectTransform* root = overlay::Canvas(s, kNoticeName, kNoticeOrder);
  overlay::Fill(root, st.dim);  // takes every pointer: the game waits for the answer
  engine::RectTransform* panel = overlay::Rect(s, "Panel", overlay::Column(s, root), {0.06f, 0.29f}, {0.94f, 0.71f});
  overlay::Fill(panel, st.panel);
  engine::RectTransform* stripe = overlay::Rect(s, "Stripe", panel, {0, 1}, {1, 1});
  // The anchors meet at the panel's top edge and give no height of their own; this offset extends
  // the stripe 12 units downwards.
  stripe->SetOffsetMin({0, -12});
  overlay::Fill(stripe, st.accent, false);
  overlay::Label(s, "Title", overlay::Rect(s, "TitleRow", panel, {0, 0.82f}, {1, 0.95f}), kTitle, 72, st.text, true,
                 st);
  engine::Text* body = overlay::Label(s, "Body", overlay::Rect(s, "BodyRow", panel, {0.07f, 0.29f}, {0.93f, 0.8f}),
                                      kBodyText, 42, st.textDim, false, st);
  body->lineSpacing = 1.2f;
  engine::Button* decline =
      overlay::Button(s, kDeclineButton, panel, "DECLINE", st.panelRaised, {0.07f, 0.07f}, {0.47f, 0.24f}, st, st.text);
  engine::Button* accept =
      overlay::Button(s, kAcceptButton, panel, "ACCEPT", st.accent, {0.53f, 0.07f}, {0.93f, 0.24f}, st, st.onAccent);
  decline->onClick.AddListener([this] { Answer(ConsentStatus::Declined); });
  accept->onClick.AddListener([this] { Answer(ConsentStatus::Accepted); });
  // Refers to the root of the whole notice, which is what Answer destroys.
  notice_ = engine::Ref<engine::GameObject>(root->gameObject());
  // Update repeats this while the notice is open; this call covers the time until the next Update.
  overlay::HoldBackKey();
}

}  // namespace sdk
