// Timed pointer and key events and UI commands read from a text, for tests and demos of the
// real program.
#include "engine/input/InputScript.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/UiSnapshot.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Pointer ids stay small (SDL hands out the lowest free one); a larger one is a typo, and one
// past int's range would not even convert.
constexpr float kLastFingerId = 1000.0f;
// Boards are small; a larger number is a typo.
constexpr long kLargestCellIndex = 10000;
// A draw walks every cell on its way one frame each, so its way is held in memory at once: a
// line of a few numbers going back and forth across 10000 columns would ask for gigabytes. No
// board needs more than this (the largest has 4096 cells).
constexpr size_t kLongestDraw = 100000;
// Frame clocks add up sixtieths in floating point: a command due "at 1.0" runs on the frame
// whose clock is 0.99999994.
constexpr double kClockSlack = 1e-4;
constexpr const char* kSpaces = " \t\r";

bool ReadFloat(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ReadCellIndex(const std::string& word, int& out) {
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (!end || *end != '\0' || value < 0 || value > kLargestCellIndex) return false;
  out = static_cast<int>(value);
  return true;
}

std::string LineError(int line, const std::string& what) {
  return "input script line " + std::to_string(line) + ": " + what;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpaces);
  return std::string(text.substr(first, last - first + 1));
}

// A '#' that begins a word begins a comment; one inside a word (NAME#K) does not.
std::string WithoutComment(const std::string& raw) {
  for (size_t i = 0; i < raw.size(); ++i)
    if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) return raw.substr(0, i);
  return raw;
}

// "NAME#K" -> (NAME, K); a name without a numeric suffix is the topmost of that name.
void SplitIndex(const std::string& text, std::string& name, int& index) {
  name = text;
  index = -1;
  const size_t hash = text.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == text.size() || text.size() - hash > 7) return;
  for (size_t i = hash + 1; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return;
  name = text.substr(0, hash);
  index = std::atoi(text.c_str() + hash + 1);
}

std::string Described(const InputScript::Event& e) {
  std::string text = "\"" + e.argument + "\"";
  if (e.index >= 0) text += " #" + std::to_string(e.index);
  return text;
}

// How many cells CellsOnTheWay makes of `listed`, without making them.
size_t WayLength(const std::vector<InputScript::Cell>& listed) {
  size_t length = listed.empty() ? 0 : 1;
  for (size_t i = 1; i < listed.size(); ++i) {
    const InputScript::Cell& from = listed[i - 1];
    const InputScript::Cell& to = listed[i];
    if (from.row == to.row || from.col == to.col)
      length += static_cast<size_t>(std::max(std::abs(to.row - from.row), std::abs(to.col - from.col)));
    else
      ++length;
  }
  return length;
}

// Every cell on the way: consecutive cells of one row or one column are joined through the
// cells between them; any other step is one jump (the board decides what it makes of it).
std::vector<InputScript::Cell> CellsOnTheWay(const std::vector<InputScript::Cell>& listed) {
  std::vector<InputScript::Cell> way;
  for (const InputScript::Cell& cell : listed) {
    if (!way.empty() && (way.back().row == cell.row || way.back().col == cell.col)) {
      const InputScript::Cell from = way.back();
      const int dr = cell.row > from.row ? 1 : cell.row < from.row ? -1 : 0;
      const int dc = cell.col > from.col ? 1 : cell.col < from.col ? -1 : 0;
      for (InputScript::Cell at{from.row + dr, from.col + dc}; at.row != cell.row || at.col != cell.col;
           at = {at.row + dr, at.col + dc})
        way.push_back(at);
      if (dr == 0 && dc == 0) continue;  // the same cell twice
    }
    way.push_back(cell);
  }
  return way;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int number = 0;
  float last = 0.0f;
  auto fail = [&](const std::string& what) -> std::optional<InputScript> {
    if (error) *error = LineError(number, what);
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = WithoutComment(raw);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;  // blank or comment
    in.seekg(0);
    Event e;
    e.line = number;
    if (!ReadFloat(in, e.time) || e.time < 0.0f) return fail("expected a time in seconds");
    if (e.time > kLatestTime) return fail("a time beyond a day is never reached");
    if (e.time < last) return fail("time goes backwards");
    last = e.time;
    std::string what;
    in >> what;
    // The rest of the line, for commands that take a name, a text or a file; `raw` and `line`
    // differ only from a comment on, so the position holds for both.
    const std::streampos afterCommand = in.tellg();
    auto rest = [&](const std::string& from) {
      return afterCommand < 0 ? std::string()
                              : Trimmed(std::string_view(from).substr(static_cast<size_t>(afterCommand)));
    };
    if (what == "down" || what == "drag" || what == "up") {
      e.kind = what == "down" ? Kind::Down : what == "drag" ? Kind::Drag : Kind::Up;
      if (!ReadFloat(in, e.position.x) || !ReadFloat(in, e.position.y)) return fail("expected the pointer's x and y");
      std::string word;
      if (in >> word) {
        float id = 0;
        if (word != "finger" || !ReadFloat(in, id) || id < 0 || id > kLastFingerId || id != std::floor(id))
          return fail("expected \"finger <id>\" after the position");
        e.pointerId = static_cast<int>(id);
      }
    } else if (what == "key") {
      std::string key;
      if (!(in >> key) || key != "back") return fail("the only key is \"back\"");
      e.kind = Kind::KeyBack;
    } else if (what == "quit") {
      e.kind = Kind::Quit;
    } else if (what == "tap" || what == "wait-for") {
      e.kind = what == "tap" ? Kind::Tap : Kind::WaitFor;
      SplitIndex(rest(line), e.argument, e.index);
      if (e.argument.empty()) return fail("expected an object's name after " + what);
      script.events_.push_back(e);
      continue;
    } else if (what == "tap-text" || what == "wait-text") {
      e.kind = what == "tap-text" ? Kind::TapText : Kind::WaitText;
      e.argument = rest(raw);  // the text may hold a '#'
      if (e.argument.empty()) return fail("expected the label's text after " + what);
      script.events_.push_back(e);
      continue;
    } else if (what == "step") {
      e.kind = Kind::Step;
      e.argument = rest(line);
      if (e.argument.empty()) return fail("expected the step's name after step");
      script.events_.push_back(e);
      continue;
    } else if (what == "dump") {
      e.kind = Kind::Dump;
      e.argument = rest(line);
      if (e.argument.empty()) return fail("expected a file to dump to");
      script.events_.push_back(e);
      continue;
    } else if (what == "draw") {
      e.kind = Kind::Draw;
      std::vector<int> numbers;
      for (std::string word; in >> word;) {
        int number = 0;
        numbers.push_back(ReadCellIndex(word, number) ? number : -1);
      }
      if (numbers.size() % 2 != 0 || std::find(numbers.begin(), numbers.end(), -1) != numbers.end())
        return fail("expected pairs of a row and a column (whole numbers from 0) after draw");
      for (size_t i = 0; i < numbers.size(); i += 2) e.cells.push_back({numbers[i], numbers[i + 1]});
      if (e.cells.empty()) return fail("expected at least one cell (row and column) after draw");
      if (WayLength(e.cells) > kLongestDraw)
        return fail("a draw passes at most " + std::to_string(kLongestDraw) + " cells on its way");
    } else {
      return fail("expected down, drag, up, key, quit, tap, tap-text, draw, dump, wait-for, wait-text or step");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected words at the end");
    script.events_.push_back(e);
  }
  return script;
}

void InputScript::Run(Scene& scene, double clock, Vector2 windowSize) {
  // A key press lasts one frame: released at the next call.
  if (keyHeld_) Input::QueueKey(Key::Back, false);
  keyHeld_ = false;
  if (!gesture_.empty()) {
    Input::QueuePointer(-1, gesture_.front().phase, gesture_.front().screen);
    gesture_.pop_front();
  } else {
    while (next_ < events_.size()) {
      const Event& e = events_[next_];
      if (!waiting_ && e.time + shift_ > clock + kClockSlack) break;
      if (!Execute(e, scene, clock, windowSize)) break;
      ++next_;
      if (abandoned_) next_ = events_.size();
      if (!gesture_.empty()) break;  // its further steps come first, one a frame
    }
  }
  if (finished() && !finishedAt_) finishedAt_ = clock;
}

bool InputScript::Execute(const Event& e, Scene& scene, double clock, Vector2 windowSize) {
  switch (e.kind) {
    case Kind::Down:
      Input::QueuePointer(e.pointerId, Input::PointerPhase::Down, ToScreen(e.position, windowSize));
      return true;
    case Kind::Drag:
      Input::QueuePointer(e.pointerId, Input::PointerPhase::Move, ToScreen(e.position, windowSize));
      return true;
    case Kind::Up:
      Input::QueuePointer(e.pointerId, Input::PointerPhase::Up, ToScreen(e.position, windowSize));
      return true;
    case Kind::KeyBack:
      Input::QueueKey(Key::Back, true);
      keyHeld_ = true;
      return true;
    case Kind::Quit:
      Application::Quit();
      return true;
    case Kind::Step:
      step_ = e.argument;
      Log::Info("[InputScript] step \"" + step_ + "\"");
      return true;
    case Kind::Tap:
    case Kind::TapText: {
      const UiSnapshot snapshot = UiSnapshot::Take(scene, windowSize);
      const UiSnapshot::Object* target = nullptr;
      if (e.kind == Kind::TapText) {
        target = snapshot.TopmostText(e.argument);
      } else if (e.index < 0) {
        target = snapshot.Topmost(e.argument);
      } else {
        const std::vector<const UiSnapshot::Object*> named = snapshot.InReadingOrder(e.argument);
        if (static_cast<size_t>(e.index) < named.size()) target = named[static_cast<size_t>(e.index)];
      }
      if (!target) {
        Fail(e, scene,
             e.kind == Kind::TapText ? "no visible label reads \"" + e.argument + "\""
                                     : "nothing visible is named " + Described(e));
        return true;
      }
      Input::QueuePointer(-1, Input::PointerPhase::Down, target->screenCentre);
      gesture_.push_back({Input::PointerPhase::Up, target->screenCentre});
      return true;
    }
    case Kind::Draw: {
      std::vector<Vector2> points;
      for (const Cell& cell : CellsOnTheWay(e.cells)) {
        std::optional<Vector2> point;
        if (probes_.cellScreenPoint) point = probes_.cellScreenPoint(scene, cell.row, cell.col);
        if (!point) {
          Fail(e, scene,
               probes_.cellScreenPoint
                   ? "cell " + std::to_string(cell.row) + " " + std::to_string(cell.col) + " is not on the board"
                   : "there is no board to draw on");
          return true;
        }
        points.push_back(*point);
      }
      Input::QueuePointer(-1, Input::PointerPhase::Down, points.front());
      for (size_t i = 1; i < points.size(); ++i) gesture_.push_back({Input::PointerPhase::Move, points[i]});
      gesture_.push_back({Input::PointerPhase::Up, points.back()});
      return true;
    }
    case Kind::Dump: {
      const UiSnapshot snapshot = UiSnapshot::Take(scene, windowSize);
      const std::string screen = probes_.screenId ? probes_.screenId(scene) : std::string();
      const std::vector<std::string> popups = probes_.popupIds ? probes_.popupIds(scene) : std::vector<std::string>();
      if (!FileStorage::WriteAllText(e.argument, snapshot.ToJson(screen, popups) + "\n"))
        Fail(e, scene, "cannot write " + e.argument);
      return true;
    }
    case Kind::WaitFor:
    case Kind::WaitText:
      if (WaitMet(e, scene, windowSize)) {
        waiting_ = false;
      } else if (!waiting_) {
        waiting_ = true;
        waitStartedReal_ = RealNow();
        return false;
      } else if (RealNow() - waitStartedReal_ < kWaitLimitSeconds) {
        return false;
      } else {
        waiting_ = false;
        Fail(
            e, scene,
            "waited 10 s of real time and " + (e.kind == Kind::WaitText ? "no visible label read \"" + e.argument + "\""
                                                                        : "nothing visible was named " + Described(e)));
      }
      shift_ = clock - e.time;  // later lines count from now
      return true;
  }
  return true;
}

bool InputScript::WaitMet(const Event& e, Scene& scene, Vector2 windowSize) const {
  const UiSnapshot snapshot = UiSnapshot::Take(scene, windowSize);
  if (e.kind == Kind::WaitText) return snapshot.TopmostText(e.argument) != nullptr;
  if (e.index < 0) return snapshot.Topmost(e.argument) != nullptr;
  return snapshot.InReadingOrder(e.argument).size() > static_cast<size_t>(e.index);
}

void InputScript::Fail(const Event& e, Scene& scene, const std::string& what) {
  // Where the player was: the step, the screen and the popups over it.
  std::string where;
  if (!step_.empty()) where = "step \"" + step_ + "\" failed";
  if (probes_.screenId) {
    where += (where.empty() ? "on screen \"" : " on screen \"") + probes_.screenId(scene) + "\"";
    const std::vector<std::string> popups = probes_.popupIds ? probes_.popupIds(scene) : std::vector<std::string>();
    for (size_t i = 0; i < popups.size(); ++i) where += (i == 0 ? " (popups: " : ", ") + popups[i];
    if (!popups.empty()) where += ")";
  }
  errors_.push_back(LineError(e.line, where.empty() ? what : where + ": " + what));
  Log::Error("[InputScript] " + errors_.back());
  // A later step builds on this one: going on would only add errors that follow from it.
  if (!step_.empty()) {
    abandoned_ = true;
    Application::Quit();
  }
}

Vector2 InputScript::ToScreen(Vector2 window, Vector2 windowSize) const {
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  const float sx = windowSize.x > 0.0f ? width / windowSize.x : 1.0f;
  const float sy = windowSize.y > 0.0f ? height / windowSize.y : 1.0f;
  return {window.x * sx, height - window.y * sy};
}

double InputScript::RealNow() const {
  if (realClock_) return realClock_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
