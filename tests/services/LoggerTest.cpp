// The on-screen console: lines to the engine log and the label, colours, exception reports,
// one console per scene, and lines from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/SceneTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Logger.h"

namespace lumo::test {
using namespace lumo;
namespace {

// Fixture for the static Logger calls and the console component behind them. Tests read two
// outputs: the harness's captured engine log, and the label that the console appends to.
class LoggerTest : public engine::testing::SceneTest {
 protected:
  // Builds a label and a console that writes to it. Each call overwrites the text member, so a
  // test with two consoles must save the first label before making the second.
  Logger* MakeConsole() {
    engine::GameObject* label = scene().CreateGameObject<engine::RectTransform>("log_text");
    text = label->AddComponent<engine::Text>();
    text->text = "console";
    Logger* logger = scene().CreateGameObject("logger")->AddComponent<Logger>();
    logger->logText = text;
    return logger;
  }
  // Compares the type and the whole message, so a line logged with the wrong severity or without
  // its "[Tag] " prefix does not count.
  bool HasLine(engine::LogType type, const std::string& message) const {
    for (const auto& line : harness.logs())
      if (line.type == type && line.message == message) return true;
    return false;
  }
  engine::Text* text = nullptr;
};

TEST_F(LoggerTest, LinesGoToTheEngineLogAndToTheLabel) {
  Logger::Log("Board", "ready");  // no console yet: the engine log only
  EXPECT_TRUE(HasLine(engine::LogType::Info, "[Board] ready"));
  MakeConsole();
  Logger::Log("Board", "level 3");
  Logger::LogWarning("Ads", "slow");
  Logger::LogError("Save", "disk full");
  EXPECT_TRUE(HasLine(engine::LogType::Info, "[Board] level 3"));
  EXPECT_TRUE(HasLine(engine::LogType::Warning, "[Ads] slow"));
  EXPECT_TRUE(HasLine(engine::LogType::Error, "[Save] disk full"));
  // Each line is put after a newline, behind the label's initial text. The "[Board] ready" line
  // sent before the console existed is not replayed.
  EXPECT_EQ(text->text, "console\n[Board] level 3\n[Ads] slow\n[Save] disk full");
}

TEST_F(LoggerTest, WarningsAndErrorsAreColouredOnlyWhenAsked) {
  Logger* logger = MakeConsole();
  logger->warningColor = engine::Color(1.0f, 0.8f, 0.0f, 1.0f);
  logger->errorColor = engine::Color(1.0f, 0.0f, 0.2f, 0.5f);
  Logger::LogError("T", "plain");
  // The switch applies to lines written from now on; the "plain" error already on the label stays
  // without tags.
  logger->enableTextColor = true;
  Logger::LogError("T", "red");
  Logger::LogWarning("T", "amber");
  Logger::Log("T", "info stays plain");
  // Channels are scaled to 255 and written as RRGGBBAA: 0.2 gives 51, or 33 in hex, 0.8 gives 204,
  // or CC, and an alpha of 0.5 gives 127.5, rounded up to 80 in hex.
  EXPECT_EQ(text->text,
            "console\n[T] plain\n<color=#FF003380>[T] red</color>\n<color=#FFCC00FF>[T] amber</color>\n"
            "[T] info stays plain");
  EXPECT_EQ(Logger::AddColorTags("x", engine::Color(0.0f, 0.0f, 0.0f, 0.0f)), "<color=#00000000>x</color>");
  // Channels outside 0 to 1 are clamped before conversion: 2.0 becomes FF and -1.0 becomes 00.
  EXPECT_EQ(Logger::AddColorTags("x", engine::Color(2.0f, -1.0f, 1.0f, 1.0f)), "<color=#FF00FFFF>x</color>");
}

TEST_F(LoggerTest, ExceptionReportsShowTheirStackTraceAndOtherLinesDoNot) {
  MakeConsole();
  engine::Log::Info("info line");
  engine::Log::Error("error line");
  engine::Log::Exception("Boom", "at A()\nat B()\n");
  engine::Log::Exception("No trace", "");
  // Plain engine log lines stay off the label. A report is its message, a newline and the trace
  // without its final newline; an empty trace still leaves that newline, hence the ending "No
  // trace\n".
  EXPECT_EQ(text->text, "console\nBoom\nat A()\nat B()\nNo trace\n");
}

TEST_F(LoggerTest, ASecondConsoleIsNotUsed) {
  Logger* first = MakeConsole();
  // Kept here because the next MakeConsole() points text at the second label.
  engine::Text* firstText = text;
  Logger* second = MakeConsole();
  EXPECT_TRUE(harness.HasLog("[Logger] There is more than one Logger in the scene."));
  EXPECT_EQ(Logger::Instance(), first);
  engine::Log::Exception("Once", "");
  EXPECT_EQ(firstText->text, "console\nOnce\n");
  EXPECT_EQ(text->text, "console");

  // Once the first is gone, nothing reaches it and the stream has no stale listener.
  engine::Destroy(first->gameObject());
  // Destruction is carried out by the frame, so it has to run before the next report is logged.
  Step();
  engine::Log::Exception("Later", "");
  EXPECT_EQ(firstText->text, "console\nOnce\n");
  (void)second;
}

TEST_F(LoggerTest, LinesFromOtherThreadsReachTheLabelOnTheNextFrame) {
  MakeConsole();
  std::thread worker([] {
    Logger::Log("Worker", "step 1");
    engine::Log::Exception("Worker failed", "at Run()\n");
  });
  // After the join both lines have been sent, so an unchanged label means they are waiting for a
  // frame, not that the worker is late.
  worker.join();
  EXPECT_TRUE(HasLine(engine::LogType::Info, "[Worker] step 1"));
  EXPECT_EQ(text->text, "console");
  Step();
  // Both kinds of line keep the order in which the worker sent them.
  EXPECT_EQ(text->text, "console\n[Worker] step 1\nWorker failed\nat Run()");
}

}  // namespace
}  // namespace lumo::test
