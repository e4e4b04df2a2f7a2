// The game's sounds, synthesised into mono sample buffers when first played (or read from the
// build's prebuilt folder).
#include "art/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "art/PrebuiltAssets.h"
#include "engine/audio/AudioClip.h"

namespace lumo::pathgrid {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(GameSounds::kSampleRate);

int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A fixed-seed noise source: the same sounds on every start, and no touch of the game's random.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  float Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 23) - 1.0f;
  }
  float Unit() { return Next() * 0.5f + 0.5f; }

 private:
  uint64_t state_;
};

// A sine whose next sample comes from turning the last one (no sine call per sample).
class Oscillator {
 public:
  explicit Oscillator(double hz)
      : stepCos_(std::cos(2.0 * M_PI * hz / kRate)), stepSin_(std::sin(2.0 * M_PI * hz / kRate)) {}
  float Next() {
    const float out = static_cast<float>(s_);
    const double c = c_ * stepCos_ - s_ * stepSin_;
    s_ = s_ * stepCos_ + c_ * stepSin_;
    c_ = c;
    return out;
  }

 private:
  double stepCos_, stepSin_;
  double c_ = 1.0, s_ = 0.0;
};

// A struck bell-like tone: a few partials that die away, the higher ones faster.
// When wrap is set the tail continues at the buffer's start (seamless loops).
void AddBell(std::vector<float>& out, float start, float hz, float gain, float decay, bool wrap = false) {
  static constexpr float kPartials[][3] = {
      {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 1.8f}, {3.01f, 0.15f, 2.6f}, {4.2f, 0.06f, 3.5f}};
  const int begin = Samples(start);
  const int length = Samples(decay * 5.0f);
  const int size = static_cast<int>(out.size());
  for (const auto& p : kPartials) {
    Oscillator osc(hz * p[0]);
    const float fall = std::exp(-p[2] / decay / kRate);  // the decay, one sample at a time
    float level = gain * p[1];
    for (int i = 0; i < length; ++i, level *= fall) {
      int at = begin + i;
      if (at >= size) {
        if (!wrap) break;
        at %= size;
      }
      const float attack = std::min(1.0f, i / (0.004f * kRate));
      out[at] += level * attack * osc.Next();
    }
  }
}

// A soft sustained tone with slow attack and release, wrapping round the buffer's end.
void AddPad(std::vector<float>& out, float start, float length, float hz, float gain) {
  const int begin = Samples(start);
  const float release = 1.6f;
  const int total = Samples(length + release);
  const int size = static_cast<int>(out.size());
  // Two slightly detuned sines and a quiet octave make it breathe without sounding thin.
  Oscillator a(hz), b(hz * 1.003), octave(hz * 2.0);
  for (int i = 0; i < total; ++i) {
    const float t = i / kRate;
    float env = std::min(1.0f, t / 1.2f);
    if (t > length) env *= std::exp(-(t - length) * 3.0f);
    const float v = a.Next() + 0.6f * b.Next() + 0.15f * octave.Next();
    out[(begin + i) % size] += gain * env * v;
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float top = 0.0f;
  for (float s : samples) top = std::max(top, std::fabs(s));
  if (top <= 0.0f) return;
  for (float& s : samples) s *= peak / top;
}

// Short fades at both ends so that a sound never starts or stops with a click.
void FadeEdges(std::vector<float>& samples, float seconds) {
  const int n = std::min(Samples(seconds), static_cast<int>(samples.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

}  // namespace

namespace {

struct Synth {
  const char* name;
  std::vector<float> (*make)();
};
constexpr Synth kSynths[] = {
    {"soft-click", &GameSounds::SoftClick},     {"bright-chime", &GameSounds::BrightChime},
    {"applause", &GameSounds::Applause},        {"gift-sparkle", &GameSounds::GiftSparkle},
    {"calm-music", &GameSounds::CalmMusicLoop},
};

}  // namespace

bool GameSounds::Knows(std::string_view name) {
  for (const Synth& s : kSynths)
    if (name == s.name) return true;
  return false;
}

std::vector<std::string_view> GameSounds::Names() {
  std::vector<std::string_view> names;
  for (const Synth& s : kSynths) names.push_back(s.name);
  return names;
}

std::shared_ptr<engine::AudioClip> GameSounds::Clip(std::string_view name) {
  if (!Knows(name)) return nullptr;
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const std::string key(name);
  auto clip = engine::AudioClip::CreateLazy(
      key, kSampleRate, 1,
      [key] {
        if (auto prebuilt = PrebuiltAssets::ReadSound(key)) return std::move(*prebuilt);
        return Synthesise(key);
      },
      PrebuiltAssets::SoundFrames(key));
  made.emplace(key, clip);
  return clip;
}

std::vector<float> GameSounds::Synthesise(std::string_view name) {
  for (const Synth& s : kSynths)
    if (name == s.name) return s.make();
  return {};
}

std::vector<float> GameSounds::SoftClick() {
  std::vector<float> out(Samples(0.06f));
  Noise noise(7);
  float low = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i / kRate;
    low += 0.25f * (noise.Next() - low);  // a little dull noise gives the tap its body
    const float tone = std::sin(kTwoPi * 1250.0f * t) * std::exp(-t * 90.0f);
    const float tick = low * std::exp(-t * 160.0f);
    out[i] = 0.7f * tone + 0.5f * tick;
  }
  Normalise(out, 0.35f);
  FadeEdges(out, 0.0015f);
  return out;
}

std::vector<float> GameSounds::BrightChime() {
  std::vector<float> out(Samples(1.8f));
  const int notes[] = {3, 7, 10, 15};  // C, E, G, C above A4
  for (int i = 0; i < 4; ++i) AddBell(out, 0.09f * i, NoteHz(notes[i] + 12), 1.0f, 0.35f + 0.1f * i);
  Normalise(out, 0.5f);
  FadeEdges(out, 0.002f);
  return out;
}

std::vector<float> GameSounds::Applause() {
  const float length = 3.2f;
  std::vector<float> out(Samples(length));
  Noise noise(42);
  // Claps arrive at random; their rate swells quickly and dies away slowly.
  float t = 0.0f;
  while (t < length - 0.1f) {
    const float swell = t < 0.35f ? t / 0.35f : std::exp(-(t - 0.9f > 0 ? t - 0.9f : 0.0f) * 1.1f);
    const float rate = 8.0f + 140.0f * swell;  // claps a second
    t += -std::log(std::max(1e-4f, noise.Unit())) / rate;
    const int begin = Samples(t);
    const float gain = (0.4f + 0.6f * noise.Unit()) * (0.3f + 0.7f * swell);
    const float brightness = 0.3f + 0.5f * noise.Unit();  // each hand sounds a bit different
    float low = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < Samples(0.03f) && begin + i < static_cast<int>(out.size()); ++i) {
      const float n = noise.Next();
      low += brightness * (n - low);
      const float high = low - previous;  // drop the rumble, keep the slap
      previous = low;
      out[begin + i] += gain * high * std::exp(-(i / kRate) * 180.0f);
    }
  }
  Normalise(out, 0.55f);
  FadeEdges(out, 0.3f);
  return out;
}

std::vector<float> GameSounds::GiftSparkle() {
  std::vector<float> out(Samples(1.3f));
  const int notes[] = {10, 14, 17, 22, 26, 29};  // a G major run upwards
  for (int i = 0; i < 6; ++i) AddBell(out, 0.06f * i, NoteHz(notes[i] + 12), 0.8f, 0.18f + 0.03f * i);
  Noise noise(3);
  for (size_t i = 0; i < out.size(); ++i) {  // a fine glitter on top
    const float t = i / kRate;
    out[i] += 0.05f * noise.Next() * std::exp(-t * 4.0f) * (0.5f + 0.5f * std::sin(kTwoPi * 23.0f * t));
  }
  Normalise(out, 0.45f);
  FadeEdges(out, 0.002f);
  return out;
}

std::vector<float> GameSounds::CalmMusicLoop() {
  // Sixteen seconds: A minor, F, C, G, four seconds each, with a slow bell arpeggio.
  const float bar = 4.0f;
  std::vector<float> out(Samples(bar * 4));
  const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-9, -5, -2}, {-14, -10, -7}};
  for (int c = 0; c < 4; ++c) {
    for (int note : chords[c]) AddPad(out, bar * c, bar - 0.4f, NoteHz(note), 0.12f);
    AddPad(out, bar * c, bar - 0.4f, NoteHz(chords[c][0] - 12), 0.10f);
    const int pattern[] = {0, 1, 2, 1, 2, 0, 1, 2};
    for (int step = 0; step < 8; ++step) {
      const int note = chords[c][pattern[step]] + 12 + (step == 4 ? 12 : 0);
      AddBell(out, bar * c + step * bar / 8.0f, NoteHz(note), 0.08f, 0.5f, true);
    }
  }
  Normalise(out, 0.3f);  // no fades: the ends meet
  return out;
}

}  // namespace lumo::pathgrid
