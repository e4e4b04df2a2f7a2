// Timed pointer and key events and UI commands read from a text, for tests and demos of the
// real program.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

namespace engine {

class Scene;

// One command a line: "<seconds> <what> [arguments]". A '#' at the start of a word starts a
// comment (so NAME#K is a name), except in tap-text and wait-text, whose text is the rest of
// the line as it stands.
//   0.5 down 120 340      pointer down at window pixel (x, y) from the top-left, the mouse
//   0.6 drag 150 340      the pointer moves while down
//   0.7 up 150 340        the pointer is released
//   0.8 down 10 10 finger 3   the same for a finger with its own id
//   1.0 key back          Escape or the phone's back key
//   1.5 tap playButton    down on the centre of the topmost visible object of that name, up
//                         on the next frame
//   1.6 tap LevelListItem#2   the third visible object of that name in reading order (top to
//                         bottom, then left to right), counting from 0
//   1.7 tap-text Play     the topmost visible label that reads exactly "Play"
//   2.0 draw 0 0 0 3 2 3  down on the centre of board cell (row 0, col 0), through every cell
//                         to (0, 3) and on to (2, 3), up there; one pointer event a frame
//   3.0 dump ui.json      the UI as JSON: screen, popups, visible objects
//   3.1 wait-for level_complete   holds the script until an object of that name is visible
//   3.1 wait-text LEVEL 2/30      ... or a label reads exactly that; later times then count
//                         from when the wait ended. After 10 s of real time the wait fails.
//   9.0 quit              closes the program as the window's close button does
//   9.0 step buy a hint   names what the lines after it do, until the next step
// Times count from the program's first frame, may not go backwards and stay within a day.
// A command whose object, label or cell is not there is a script error: one error line that
// names the step and the screen and popups shown then, and the program exits with status 2
// at the end. Without steps the script goes on after an error; once a step has failed the
// rest of the script (which builds on it) is left and the program is asked to quit.
class InputScript {
 public:
  enum class Kind { Down, Drag, Up, KeyBack, Quit, Tap, TapText, Draw, Dump, WaitFor, WaitText, Step };
  struct Cell {
    int row = 0;
    int col = 0;
  };
  struct Event {
    float time = 0.0f;
    Kind kind = Kind::Down;
    Vector2 position;      // window pixels, y down
    int pointerId = -1;    // -1 is the mouse, as the back ends number it
    std::string argument;  // the name, the text, the file or the step
    int index = -1;        // NAME#K: K; -1 for the topmost
    std::vector<Cell> cells;
    int line = 0;
  };

  // What the engine cannot know itself; the program tells it at start-up. Each may be empty.
  struct Probes {
    // The screen point (pixels, y up) of a board cell's centre, or nothing off the board.
    std::function<std::optional<Vector2>(Scene&, int row, int col)> cellScreenPoint;
    std::function<std::string(Scene&)> screenId;
    std::function<std::vector<std::string>(Scene&)> popupIds;  // open popups, bottom first
  };

  static constexpr float kLatestTime = 24.0f * 60.0f * 60.0f;
  static constexpr double kWaitLimitSeconds = 10.0;

  // The commands of a script, or nothing with the reason (line number first) in `error`.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error);

  void SetProbes(Probes probes) { probes_ = std::move(probes); }
  // Seconds of real time, for the waits' limit (a steady clock unless a test sets one).
  void SetRealClock(std::function<double()> secondsNow) { realClock_ = std::move(secondsNow); }

  // Runs what is due `clock` seconds after the first frame, against the scene as the last
  // frame left it: pointer and key events go to the engine's input queue (window pixels of a
  // window of `windowSize`, mapped to the screen's), "quit" asks the application to quit.
  // Called once a frame, before the frame is stepped.
  void Run(Scene& scene, double clock, Vector2 windowSize);

  const std::vector<Event>& events() const { return events_; }
  // Every command has run, the last gesture is done and no wait holds the script.
  bool finished() const { return next_ >= events_.size() && gesture_.empty() && !waiting_; }
  // Whether a wait holds the script now (the program then paces frames to real time).
  bool waiting() const { return waiting_; }
  // The clock at which the script finished (0 until then).
  double finishedAt() const { return finishedAt_.value_or(0.0); }
  // The script errors so far, one line each.
  const std::vector<std::string>& errors() const { return errors_; }
  // The step the script is in ("" before the first).
  const std::string& step() const { return step_; }

 private:
  struct PointerStep {
    Input::PointerPhase phase;
    Vector2 screen;
  };
  // Runs the command; false when it holds the script (a wait not yet met).
  bool Execute(const Event& e, Scene& scene, double clock, Vector2 windowSize);
  bool WaitMet(const Event& e, Scene& scene, Vector2 windowSize) const;
  void Fail(const Event& e, Scene& scene, const std::string& what);
  Vector2 ToScreen(Vector2 window, Vector2 windowSize) const;
  double RealNow() const;

  std::vector<Event> events_;
  size_t next_ = 0;
  bool keyHeld_ = false;
  // Later times count from the end of the last wait: due at time + shift_.
  double shift_ = 0.0;
  bool waiting_ = false;
  double waitStartedReal_ = 0.0;
  std::deque<PointerStep> gesture_;  // the rest of a tap or a draw, one step a frame
  std::optional<double> finishedAt_;
  std::vector<std::string> errors_;
  std::string step_;
  bool abandoned_ = false;  // a step failed: nothing more runs
  Probes probes_;
  std::function<double()> realClock_;
};

}  // namespace engine
