// The log stream: delivery to subscribers, stack traces on exceptions, muting, many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace lumo::test {
using namespace engine;
namespace {

// Checks the log through a listener that the fixture subscribes before each test and that records
// type, message and stack trace in lines_. The tests log something, then compare lines_ with what
// they sent. TearDown removes the listener, which holds the fixture's address, and unmutes the log
// so that the next test starts from the same state.
struct Line {
  LogType type;
  std::string message;
  std::string stackTrace;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    id_ = Log::Subscribe([this](LogType type, const std::string& m, const std::string& t) {
      lines_.push_back({type, m, t});
    });
  }
  void TearDown() override {
    Log::Unsubscribe(id_);
    Log::SetMuted(false);
  }
  std::vector<Line> lines_;
  int id_ = 0;
};

TEST_F(LogTest, DeliversEachKindWithItsType) {
  Log::SetMuted(true);
  Log::Info("i");
  Log::Warning("w");
  Log::Error("e");
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[0].type, LogType::Info);
  EXPECT_EQ(lines_[1].type, LogType::Warning);
  EXPECT_EQ(lines_[2].type, LogType::Error);
  EXPECT_EQ(lines_[2].message, "e");
  EXPECT_TRUE(lines_[2].stackTrace.empty());
}

TEST_F(LogTest, ExceptionCarriesAStackTraceEndingInALineBreak) {
  Log::SetMuted(true);
  try {
    throw std::runtime_error("bad thing");
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].type, LogType::Exception);
  EXPECT_EQ(lines_[0].message, "bad thing");
  // Calling back() on an empty string is undefined, so this check has to end the test first.
  ASSERT_FALSE(lines_[0].stackTrace.empty());
  EXPECT_EQ(lines_[0].stackTrace.back(), '\n');
  // Several frames: this test body, gtest's runner, main...
  EXPECT_GE(std::count(lines_[0].stackTrace.begin(), lines_[0].stackTrace.end(), '\n'), 3);
}

TEST_F(LogTest, MutingSilencesStderrOnly) {
  ::testing::internal::CaptureStderr();
  // One warning falls on each side of the unmute: stderr should hold the second alone, while the
  // listener gets both.
  Log::SetMuted(true);
  Log::Warning("quiet");
  Log::SetMuted(false);
  Log::Warning("loud");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("quiet"), std::string::npos);
  EXPECT_NE(err.find("warning: loud\n"), std::string::npos);
  EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(LogTest, ListenerMayLogAndUnsubscribeFromInsideTheCall) {
  Log::SetMuted(true);
  int inner = 0;
  // The lambda takes inner by reference because the id is known only once Subscribe has returned.
  inner = Log::Subscribe([&](LogType, const std::string& m, const std::string&) {
    if (m == "outer") {
      Log::Unsubscribe(inner);
      Log::Info("nested");
    }
  });
  Log::Info("outer");
  Log::Info("after");
  // The fixture's listener subscribed first, so it records outer before the inner one logs nested.
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[0].message, "outer");
  EXPECT_EQ(lines_[1].message, "nested");
  EXPECT_EQ(lines_[2].message, "after");
}

TEST_F(LogTest, LinesFromManyThreadsAllArriveWhole) {
  Log::SetMuted(true);
  // 4 threads of 250 lines make 1000. The listener appends to a vector without a lock, so the
  // count relies on the log calling listeners one at a time.
  constexpr int kThreads = 4, kLines = 250;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& w : workers) w.join();
  ASSERT_EQ(lines_.size(), static_cast<size_t>(kThreads * kLines));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  for (const Line& line : lines_) EXPECT_EQ(line.message.rfind("worker ", 0), 0u);
}

}  // namespace
}  // namespace lumo::test
