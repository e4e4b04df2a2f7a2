// Input scripts: what a line means, a clear error instead of a guess for a bad one, and how
// the commands find, tap, drag over, dump and wait for the UI of a running scene.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStorage.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lumo::test {
using namespace engine;
namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  std::string error;
  auto script = InputScript::Parse(
      "# a drag with the mouse, then a finger\n"
      "0.5 down 120 340\n"
      "0.6 drag 150.5 340   # moving right\n"
      "\n"
      "0.6 up 150 340\n"
      "1 down 10 20 finger 3\n"
      "2 key back\r\n"
      "2.5 tap playButton   # the main screen's\n"
      "2.6 tap LevelListItem#12\n"
      "2.7 tap-text Best: #1 today  \n"
      "2.8 draw 0 0 0 3 2 3\n"
      "2.9 dump out/ui state.json\n"
      "3 wait-for level_complete\n"
      "3 wait-text LEVEL 2/30\n"
      "3 step buy a hint   # by a video\n"
      "3 quit\n",
      &error);
  ASSERT_TRUE(script) << error;
  using K = InputScript::Kind;
  const auto& e = script->events();
  // Sixteen lines of text give fourteen events, because the comment line and the blank line
  // produce none.
  ASSERT_EQ(e.size(), 14u);
  EXPECT_EQ(e[0].kind, K::Down);
  // A pointer event that names no finger gets id -1, the mouse; "finger 3" below gives 3.
  EXPECT_EQ(e[0].pointerId, -1);
  EXPECT_FLOAT_EQ(e[1].position.x, 150.5f);
  EXPECT_EQ(e[2].kind, K::Up);
  EXPECT_EQ(e[3].pointerId, 3);
  // This line ends in "\r\n", so the carriage return must not become part of the key's name.
  EXPECT_EQ(e[4].kind, K::KeyBack);
  EXPECT_EQ(e[5].kind, K::Tap);
  EXPECT_EQ(e[5].argument, "playButton");
  // -1 stands for a tap without "#n". The "#" in this line opens a comment because a space comes
  // before it, while "LevelListItem#12" below is split into a name and an index.
  EXPECT_EQ(e[5].index, -1);
  EXPECT_EQ(e[5].line, 8);
  EXPECT_EQ(e[6].argument, "LevelListItem");
  EXPECT_EQ(e[6].index, 12);
  EXPECT_EQ(e[7].kind, K::TapText);
  EXPECT_EQ(e[7].argument, "Best: #1 today");  // a label's '#' is no comment
  EXPECT_EQ(e[8].kind, K::Draw);
  // Six numbers make three (row, column) pairs. Only the corners are kept here; the cells between
  // (0, 0) and (0, 3) are not in the list.
  ASSERT_EQ(e[8].cells.size(), 3u);
  EXPECT_EQ(e[8].cells[2].row, 2);
  EXPECT_EQ(e[8].cells[2].col, 3);
  EXPECT_EQ(e[9].kind, K::Dump);
  EXPECT_EQ(e[9].argument, "out/ui state.json");
  EXPECT_EQ(e[10].kind, K::WaitFor);
  EXPECT_EQ(e[10].argument, "level_complete");
  EXPECT_EQ(e[11].kind, K::WaitText);
  EXPECT_EQ(e[11].argument, "LEVEL 2/30");
  EXPECT_EQ(e[12].kind, K::Step);
  // Unlike a label in tap-text, a step's name ends where a trailing comment starts, and the spaces
  // before the comment go too.
  EXPECT_EQ(e[12].argument, "buy a hint");
  EXPECT_EQ(e[13].kind, K::Quit);
}

// A draw from (0, 0) that goes to column 10000 and back `trips` times, then on to (0, 1):
// 100000 cells on its way for 9 trips.
std::string LongDraw(int trips, const std::string& more = "") {
  // An odd number of trips ends at column 10000. For 9 trips that is the first cell plus 9 x 10000
  // moves, then 9999 moves back to column 1: 100000 cells. Appending " 1 1" adds one move down and
  // so one cell more.
  std::string line = "0.1 draw 0 0";
  for (int i = 0; i < trips; ++i) line += i % 2 ? " 0 0" : " 0 10000";
  return line + " 0 1" + more;
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"x down 1 2", "line 1"},
      {"0.1 down 1 2\n0.05 up 1 2", "line 2"},  // time going backwards
      {"0.1 press 1 2", "line 1"},
      {"0.1 down 1", "line 1"},
      {"0.1 down 1 2 finger -1", "line 1"},
      {"0.1 down 1 2 finger 1.5", "line 1"},
      {"0.1 down 1 2 finger 1e20", "line 1"},  // past int's range
      {"0.1 key home", "line 1"},
      {"\n\n0.1 quit now", "line 3"},
      {"-1 quit", "line 1"},
      {"nan quit", "line 1"},
      {"86401 quit", "line 1"},  // no run gets there: an error, not a hang
      {"1e30 tap playButton", "line 1"},
      {"0.1 tap", "line 1"},
      {"0.1 tap # a comment is no name", "line 1"},
      {"0.1 tap-text   ", "line 1"},
      {"0.1 wait-for", "line 1"},
      {"0.1 dump", "line 1"},
      {"0.1 step # a comment is no name", "line 1"},
      {"0.1 draw", "line 1"},
      {"0.1 draw 0 1 2", "line 1"},  // a row without its column
      {"0.1 draw 0 x", "line 1"},
      {"0.1 draw 0 -1", "line 1"},
      {"0.1 draw 0 1.5", "line 1"},
      {"0.1 quit\n" + LongDraw(9, " 1 1"), "line 2"},  // one cell too many on the way
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
  // A path of exactly 100000 cells is still accepted, so together with the last case above this
  // pins the limit from both sides. It also shows that a caller may pass null when it does not
  // want the error text.
  EXPECT_TRUE(InputScript::Parse(LongDraw(9), nullptr)) << "the longest draw";
}

using Phase = Input::PointerPhase;

// Notes each pointer event it gets as "name:kind@x,y" (screen pixels).
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  // The log belongs to the fixture and is only pointed to here, so it has to outlive the
  // component. Tests compare its contents in order, which makes the sequence of events part of
  // what is checked.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }

 private:
  void Note(const char* kind, const PointerEventData& e) {
    log_->push_back(gameObject()->name + ":" + kind + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)));
  }
  std::vector<std::string>* log_;
};

// A 1080 x 1920 screen seen through a 540 x 960 window (two screen pixels a window pixel, as
// on a high-density display), with a main screen, a popup canvas above it, and a board whose
// cells are 100 pixels apart.
class InputScriptRunTest : public engine::testing::SceneTest {
 protected:
  static constexpr Vector2 kWindow{540.0f, 960.0f};

  void SetUp() override {
    // The popup canvas has the higher sorting order, 10 against 0, which is what puts its
    // playButton above the main screen's in the tap tests.
    Transform* canvas = MakeCanvas("Canvas", 0);
    Transform* popupCanvas = MakeCanvas("PopupCanvas", 10);
    main = Box("main", canvas, {0, 0}, {1080, 1920}, false)->gameObject();
    // Top-left of the main screen: 200 x 100 at screen centre (200, 1720).
    Button("playButton", main->transform(), {-340, 760}, {200, 100}, "Play");
    // The popup's button of the same name draws over the main screen's.
    popup = Box("level_complete", popupCanvas, {0, 0}, {600, 600}, false)->gameObject();
    Button("playButton", popup->transform(), {0, 0}, {200, 100}, "Play");
    // Four rows of a list, made out of reading order: (row, column) -> made i-th.
    const Vector2 rows[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    // In each pair x is the row and y the column. The label is the reading-order index plus one,
    // so (1, 0) is "3" and is tapped as LevelListItem#2. Since (1, 1) is made first, an index that
    // followed creation order would fail the tests.
    for (Vector2 rc : rows)
      Button("LevelListItem", main->transform(), {-300 + rc.y * 300, -100 - rc.x * 200}, {200, 100},
             std::to_string(static_cast<int>(rc.x * 2 + rc.y + 1)));
    // From here on come four ways of not being visible: an inactive object, a group with alpha 0,
    // a place outside the screen (centre x 540 + 2000 = 2540 of 1080) and a disabled image. Taps
    // must refuse the first three and the dump must leave out all four.
    Button("hiddenButton", main->transform(), {0, 500}, {100, 100}, "")->SetActive(false);
    GameObject* faded = Button("fadedButton", main->transform(), {0, 600}, {100, 100}, "");
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Button("offscreenButton", main->transform(), {2000, 0}, {100, 100}, "");
    Box("switchedOff", main->transform(), {0, 400}, {100, 100}, true)
        ->gameObject()
        ->GetComponent<Image>()
        ->SetEnabled(false);
    Label("Best: #1 today", main->transform(), {300, 760});

    // The board covers screen x 290 to 790 and y 110 to 610, room for five by five cells of 100
    // pixels. The centre of cell (0, 0) is therefore at (340, 560), which the probe below has to
    // agree with.
    board = Box("board", main->transform(), {0, -600}, {500, 500}, true)->gameObject();
    board->AddComponent<Recorder>(&pointerLog);
    // The script learns cell positions only through this probe, and an empty answer means the cell
    // is off the board. Rows count downwards while screen y grows upwards, hence the minus: cell
    // (2, 1) is at (440, 360).
    probes.cellScreenPoint = [](Scene&, int row, int col) -> std::optional<Vector2> {
      if (row >= 5 || col >= 5) return std::nullopt;
      return Vector2(340.0f + 100.0f * col, 560.0f - 100.0f * row);
    };
    probes.screenId = [](Scene&) { return std::string("main"); };
    // Looks at the popup on every call, so a test that closes the popup also changes the "(popups:
    // ...)" part of later error messages.
    probes.popupIds = [this](Scene&) {
      return popup->activeSelf() ? std::vector<std::string>{"level_complete"} : std::vector<std::string>{};
    };
    // This frame is not added to the fixture's clock, so a script's time 0 is still the first
    // frame of Play.
    Step();
  }

  Transform* MakeCanvas(const std::string& name, int order) {
    GameObject* go = scene().CreateGameObject<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->FitToScreen();
    return go->transform();
  }
  // Positions count from the parent's centre with y upwards: (-340, 760) on the main screen is 540
  // - 340 = 200 and 960 + 760 = 1720. The cast is not checked because the object was just created
  // with a RectTransform.
  RectTransform* Box(const std::string& name, Transform* parent, Vector2 at, Vector2 size, bool image) {
    GameObject* go = scene().CreateGameObject<RectTransform>(name, parent);
    auto* rect = dynamic_cast<RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    if (image) go->AddComponent<Image>();
    return rect;
  }
  GameObject* Button(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& label) {
    GameObject* go = Box(name, parent, at, size, true)->gameObject();
    // Inside the fixture this helper's name hides the class, so the component type needs its
    // namespace. The key is worked out when the click comes, and it includes the position, so that
    // buttons sharing a name are counted apart.
    go->AddComponent<engine::Button>()->onClick.AddListener([this, go] { ++clicks[Key(go)]; });
    if (!label.empty()) Label(label, go->transform(), {0, 0});
    return go;
  }
  void Label(const std::string& text, Transform* parent, Vector2 at) {
    GameObject* go = Box("label", parent, at, {160, 60}, false)->gameObject();
    auto* label = go->AddComponent<Text>();
    label->text = text;
    // With raycasts off the label lets a pointer through to the button under it; this is how
    // tap-text on "4" ends up clicking the fourth list item.
    label->raycastTarget = false;
  }
  // A button told apart by its name and where its centre is (window pixels).
  static std::string Key(GameObject* go) {
    // Two opposite corners are added up: half the sum is the centre, and half of that again is
    // window pixels, hence the 4. For y the halving is done in two steps, with the flip from
    // bottom-up to top-down between them. The main screen's playButton, centred at (200, 1720),
    // becomes "playButton@100,100".
    const auto corners = dynamic_cast<RectTransform*>(go->transform())->GetWorldCorners();
    const int x = static_cast<int>((corners[0].x + corners[2].x) / 4.0f);
    const int y = static_cast<int>((1920.0f - (corners[0].y + corners[2].y) / 2.0f) / 2.0f);
    return go->name + "@" + std::to_string(x) + "," + std::to_string(y);
  }

  InputScript Load(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    // A text that does not parse has already failed the test through EXPECT_TRUE, which, unlike
    // ASSERT_TRUE, may be used in a function that returns a value. An empty script is returned so
    // that the optional is not read while empty.
    if (!script) return *InputScript::Parse("", nullptr);
    // Tests that replace a probe do so before calling Load, as this is where the probes are handed
    // over.
    script->SetProbes(probes);
    // The script's real time is a plain number moved by the tests, so a ten-second limit can pass
    // without the test taking ten seconds.
    script->SetRealClock([this] { return realSeconds; });
    return std::move(*script);
  }
  // Runs the script frame by frame, as the program does, for `seconds` of frame time.
  void Play(InputScript& script, double seconds, const std::function<void(double clock)>& beforeFrame = {}) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.45 s is 27 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
      // The callback runs before the script and the frame, so it sees what the previous frame
      // left. Times noted in it are therefore one frame later than the event itself.
      if (beforeFrame) beforeFrame(clock);
      script.Run(scene(), clock, kWindow);
      Step();
      // The clock carries on across calls, so several Play calls on one script follow each other
      // without a gap.
      clock += 1.0 / 60.0;
    }
  }

  GameObject* main = nullptr;
  GameObject* popup = nullptr;
  GameObject* board = nullptr;
  std::map<std::string, int> clicks;
  std::vector<std::string> pointerLog;
  InputScript::Probes probes;
  // Frame time, by which script lines fall due. It is separate from realSeconds below, which
  // measures how long a wait has lasted, and Play moves only this one.
  double clock = 0.0;
  double realSeconds = 0.0;
};

TEST_F(InputScriptRunTest, PointerAndKeyEventsComeAtTheirTimesInWindowPixels) {
  InputScript script = Load(
      "0.5 down 170 680\n"  // the board's (0, 0) cell, in window pixels
      "0.6 drag 220 680\n"
      "0.6 drag 270 680\n"
      "1.0 up 270 680\n"
      "1.5 key back\n"
      "2.0 quit\n");
  // 27 frames end at 26/60 = 0.43 s, before the press at 0.5. The next call runs frames 27 to 32
  // and so includes frame 30, where the press falls due. Window (170, 680) is screen (2 x 170,
  // 1920 - 2 x 680) = (340, 560).
  Play(script, 0.45);
  EXPECT_TRUE(pointerLog.empty());
  Play(script, 0.1);
  ASSERT_EQ(pointerLog, std::vector<std::string>({"board:down@340,560"}));
  Play(script, 0.5);
  ASSERT_FALSE(pointerLog.empty());
  EXPECT_EQ(pointerLog.back(), "board:up@540,560");
  // The two drags share the time 0.6, so only a lower bound is checked: press, at least one drag
  // and release.
  EXPECT_GE(pointerLog.size(), 3u);  // the drags between

  bool backSeen = false;
  // The key counts as down only for a moment, so it is looked for before every frame and the
  // result is kept once seen.
  Play(script, 0.6, [&](double) { backSeen = backSeen || Input::GetKeyDown(Key::Back); });
  EXPECT_TRUE(backSeen);
  Play(script, 0.3);
  EXPECT_FALSE(Application::isQuitRequested());
  EXPECT_FALSE(script.finished());
  Play(script, 0.1);
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_TRUE(script.finished());
  EXPECT_NEAR(script.finishedAt(), 2.0, 1.0 / 60.0);
  EXPECT_TRUE(script.errors().empty());
}

TEST_F(InputScriptRunTest, TapsFindTheTopmostVisibleObjectOrNameWhatIsMissing) {
  const struct {
    const char* line;
    const char* clicked;  // the button's name and window centre, or null for a script error
  } cases[] = {
      {"tap playButton", "playButton@270,480"},  // the popup's, over the main screen's
      {"tap LevelListItem#0", "LevelListItem@120,530"},
      {"tap LevelListItem#1", "LevelListItem@270,530"},
      {"tap LevelListItem#2", "LevelListItem@120,630"},
      {"tap LevelListItem#3", "LevelListItem@270,630"},
      {"tap-text 4", "LevelListItem@270,630"},  // a label taps what is under it
      {"tap LevelListItem#4", nullptr},
      {"tap hiddenButton", nullptr},
      {"tap fadedButton", nullptr},
      {"tap offscreenButton", nullptr},
      {"tap nobody", nullptr},
      {"tap-text Pla", nullptr},  // labels match exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // All cases share one scene, so the clicks and logs of the case before must go first, or the
    // exact counts below would include them.
    clicks.clear();
    harness.ClearLogs();
    InputScript script = Load(std::string("0 ") + c.line + "\n");
    Play(script, 0.1);
    EXPECT_TRUE(script.finished());
    if (c.clicked) {
      // Comparing the whole map also proves that no other button was clicked, for instance the
      // main screen's playButton under the popup.
      EXPECT_EQ(clicks, (std::map<std::string, int>{{c.clicked, 1}}));
      EXPECT_TRUE(script.errors().empty());
    } else {
      EXPECT_TRUE(clicks.empty());
      ASSERT_EQ(script.errors().size(), 1u);
      const std::string name = std::string(c.line).substr(std::string(c.line).find(' ') + 1);
      // The error is searched for the name without its index: "LevelListItem#4" is looked up as
      // "LevelListItem". That case fails because the four items are numbered 0 to 3.
      const std::string shown = name.substr(0, name.find('#'));
      EXPECT_NE(script.errors()[0].find("line 1"), std::string::npos) << script.errors()[0];
      EXPECT_NE(script.errors()[0].find(shown), std::string::npos) << script.errors()[0];
      EXPECT_EQ(harness.CountLogs("[InputScript] input script line 1"), 1);
    }
  }

  // With the popup closed, the main screen's button is the one on top.
  popup->SetActive(false);
  clicks.clear();
  InputScript script = Load("0 tap playButton\n0 tap-text Best: #1 today\n");
  Play(script, 0.1);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"playButton@100,100", 1}}));
  EXPECT_TRUE(script.errors().empty());  // a plain label can be tapped too; it does nothing
}

TEST_F(InputScriptRunTest, DrawGoesThroughEveryCellOnTheWayOneEventAFrame) {
  InputScript script = Load("0 draw 0 0 0 2 2 2 2 1\n0.01 tap playButton\n");
  Play(script, 0.5);
  // The corners (0, 0), (0, 2), (2, 2) and (2, 1) are filled in to six cells. The first gets the
  // press, the other five a drag each, and the last one a release as well, which makes seven
  // events. The tap is due at 0.01 s but has to wait for the release.
  const std::vector<std::string> expected = {
      "board:down@340,560", "board:drag@440,560", "board:drag@540,560", "board:drag@540,460",
      "board:drag@540,360", "board:drag@440,360", "board:up@440,360",
  };
  EXPECT_EQ(pointerLog, expected);
  EXPECT_EQ(clicks.size(), 1u) << "the next line runs once the drag is done";
  EXPECT_TRUE(script.errors().empty());

  const struct {
    const char* line;
    const char* error;
    bool withBoard;
  } failures[] = {
      {"0 draw 0 0 0 7", "cell 0 5 is not on the board", true},  // the first cell off it, on the way
      {"0 draw 9 9", "cell 9 9 is not on the board", true},
      {"0 draw 0 0", "there is no board to draw on", false},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.line);
    pointerLog.clear();
    // The probe is not put back afterwards, so the case without a board has to stay last in the
    // table.
    if (!f.withBoard) probes.cellScreenPoint = nullptr;
    InputScript failing = Load(f.line);
    Play(failing, 0.2);
    // For "0 0 0 7" the cells up to (0, 4) exist, yet not even the press is sent: the whole way is
    // checked before the drag starts, which keeps a failed draw from leaving a pointer held down.
    EXPECT_TRUE(pointerLog.empty()) << "a draw that cannot be done is not begun";
    ASSERT_EQ(failing.errors().size(), 1u);
    EXPECT_NE(failing.errors()[0].find(f.error), std::string::npos) << failing.errors()[0];
  }
}

TEST_F(InputScriptRunTest, DumpWritesWhatIsVisibleInWindowPixels) {
  const std::string file = harness.dataDir() + "/ui.json";
  InputScript script = Load("0 dump " + file + "\n0.1 dump /no/such/folder/ui.json\n");
  Play(script, 0.2);
  // Only the second dump fails, since its folder does not exist; the first must have written its
  // file without an error.
  ASSERT_EQ(script.errors().size(), 1u);
  EXPECT_NE(script.errors()[0].find("line 2: on screen \"main\" (popups: level_complete): cannot write "
                                    "/no/such/folder/ui.json"),
            std::string::npos)
      << script.errors()[0];

  std::optional<std::string> text = FileStorage::ReadAllText(file);
  ASSERT_TRUE(text);
  const Json root = Json::Parse(*text);
  EXPECT_EQ(root["screen"].AsString(), "main");
  ASSERT_EQ(root["popups"].Count(), 1);
  EXPECT_EQ(root["popups"][0].AsString(), "level_complete");
  std::map<std::string, int> named;
  std::string playRect, boardRect;
  for (int i = 0; i < root["objects"].Count(); ++i) {
    const Json object = root["objects"][i];
    const std::string name = object["name"].AsString();
    ++named[name];
    const Json r = object["rect"];
    // The rect is left, top, width and height, counted from the window's top left corner. The main
    // screen's playButton is centred at (100, 100) and measures 100 x 50 there, which gives "50 75
    // 100 50".
    const std::string rect = std::to_string(r[0].AsInt()) + " " + std::to_string(r[1].AsInt()) + " " +
                             std::to_string(r[2].AsInt()) + " " + std::to_string(r[3].AsInt());
    // Two objects have this name, and only the first one listed is kept. That ties the expected
    // rect to the order of the list, in which the lower canvas comes first.
    if (name == "playButton" && playRect.empty()) {
      playRect = rect;
      EXPECT_TRUE(object["interactable"].AsBool());
      EXPECT_FALSE(object.HasKey("text")) << "the button shows no text itself; its label does";
    }
    if (name == "board") {
      boardRect = rect;
      // The board has no Button, only the Recorder's pointer handlers, and still has to count as
      // interactable.
      EXPECT_TRUE(object["interactable"].AsBool());
    }
    if (name == "label" && object["text"].AsString() == "Best: #1 today") EXPECT_FALSE(object["interactable"].AsBool());
  }
  EXPECT_EQ(playRect, "50 75 100 50") << "the main screen's draws first";
  EXPECT_EQ(boardRect, "145 655 250 250");
  EXPECT_EQ(named["playButton"], 2);
  EXPECT_EQ(named["LevelListItem"], 4);
  // The main screen and the popup have no image of their own and are listed all the same, whereas
  // "switchedOff", which has a disabled one, is not.
  EXPECT_EQ(named["main"], 1);
  EXPECT_EQ(named["level_complete"], 1);
  for (const char* unseen : {"hiddenButton", "fadedButton", "offscreenButton", "switchedOff"})
    EXPECT_EQ(named.count(unseen), 0u) << unseen;
}

TEST_F(InputScriptRunTest, WaitsHoldTheScriptAndLaterTimesCountFromTheirEnd) {
  GameObject* later = Button("nextButton", main->transform(), {300, 0}, {100, 100}, "Next");
  later->SetActive(false);
  InputScript script = Load(
      "0.1 wait-for nextButton\n"
      "0.3 tap nextButton\n"     // 0.2 s after the wait ends
      "0.3 wait-text LEVEL 2\n"  // never shown: fails after 10 s of real time
      "0.4 tap-text Next\n");
  double tapClock = -1;
  Play(script, 3.0, [&](double now) {
    if (now >= 2.0 && !later->activeSelf()) later->SetActive(true);  // an answer arrives
    // 180 frames add only 0.18 s of real time, so neither wait can reach its limit during this
    // call.
    realSeconds += 0.001;
    if (tapClock < 0 && !clicks.empty()) tapClock = now;
  });
  // Shown in the frame stepped at 2.0, seen by the script a frame later, tapped 0.2 s on.
  EXPECT_NEAR(tapClock, 2.0 + 1.0 / 60.0 + 0.2 + 1.0 / 60.0, 1.5 / 60.0);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(script.waiting());
  EXPECT_TRUE(script.errors().empty());

  realSeconds += InputScript::kWaitLimitSeconds;  // the wall's ten seconds pass
  Play(script, 0.3);
  EXPECT_FALSE(script.waiting());
  ASSERT_EQ(script.errors().size(), 1u);
  EXPECT_NE(script.errors()[0].find("line 3: on screen \"main\" (popups: level_complete): waited 10 s of real time "
                                    "and no visible label read \"LEVEL 2\""),
            std::string::npos)
      << script.errors()[0];
  // Both taps hit the same button, first by name and then by its label, so the map has one entry
  // with the count 2. No step line is in force here, which is why the failure does not end the
  // script.
  EXPECT_EQ(clicks.begin()->second, 2) << "the script goes on after a failed wait";
  EXPECT_TRUE(script.finished());
}

// A step names what its lines are for; when one of them fails, the error says which step it
// was and where the player stood, and the steps after it (which build on it) do not run.
TEST_F(InputScriptRunTest, AFailedStepIsNamedWithItsScreenAndEndsTheScript) {
  InputScript script = Load(
      "0 step open the list\n"
      "0 tap LevelListItem#0\n"
      "0.1 step buy a hint\n"
      "0.1 tap watchVideoButton\n"
      "0.2 tap LevelListItem#1\n"
      "0.3 step play on\n"
      "0.3 tap LevelListItem#2\n");
  Play(script, 0.5);
  ASSERT_EQ(script.errors().size(), 1u);
  EXPECT_EQ(script.errors()[0],
            "input script line 4: step \"buy a hint\" failed on screen \"main\" (popups: level_complete): nothing "
            "visible is named \"watchVideoButton\"");
  EXPECT_EQ(harness.CountLogs("[InputScript] input script line 4: step \"buy a hint\""), 1);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"LevelListItem@120,530", 1}}));
  // The step in force stays the one that failed; "play on" is not entered. The script also asks to
  // quit although it has no quit line.
  EXPECT_EQ(script.step(), "buy a hint");
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_EQ(harness.CountLogs("[InputScript] step \"open the list\""), 1);

  // Without the popup and without a screen probe the line names only the step.
  popup->SetActive(false);
  probes.screenId = nullptr;
  InputScript bare = Load("0 step look\n0 wait-for nothingHere\n");
  // The wait has to begin before real time moves on, so the frames are split: the first call
  // reaches the wait, then the limit passes, and the second call reports it.
  Play(bare, 0.1);
  realSeconds += InputScript::kWaitLimitSeconds;
  Play(bare, 0.1);
  ASSERT_EQ(bare.errors().size(), 1u);
  EXPECT_EQ(bare.errors()[0],
            "input script line 2: step \"look\" failed: waited 10 s of real time and nothing visible was named "
            "\"nothingHere\"");
}

TEST_F(InputScriptRunTest, AWaitForWhatIsAlreadyThereHoldsNothing) {
  InputScript script = Load("0.2 wait-for LevelListItem#3\n0.2 wait-text Best: #1 today\n0.5 tap LevelListItem#3\n");
  double tapClock = -1;
  Play(script, 1.0, [&](double now) {
    if (tapClock < 0 && !clicks.empty()) tapClock = now;
  });
  // Both waits are met at once, so the later times are not shifted: the tap stays at 0.5 s and the
  // callback sees it a frame later. The tolerance of one and a half frames would not hide a longer
  // delay.
  EXPECT_NEAR(tapClock, 0.5 + 1.0 / 60.0, 1.5 / 60.0);
  EXPECT_TRUE(script.errors().empty());
}

}  // namespace
}  // namespace lumo::test
