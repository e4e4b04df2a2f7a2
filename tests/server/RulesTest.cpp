// The service's rules that need no server: display names, period keys and the command line.
#include <gtest/gtest.h>

#include <ctime>

#include "server/DisplayName.h"
#include "server/Periods.h"
#include "server/ServerOptions.h"
#include "server/SigninLimiter.h"

namespace lumo::test {
namespace {

using server::DisplayName;

// Tables of inputs and expected results check four parts of the service directly, without starting
// a process. Names go through normalization and come back either stored or refused with a reason;
// times become day and week keys; argument lists become options or an error. The sign-in limiter
// is the one part with state: its calls share a history, so their order and times matter. Times
// for the period keys are built by one UTC helper.
TEST(DisplayNameTest, AcceptsLettersOfAnyScriptAndStoresTheTrimmedComposedForm) {
  struct Case {
    const char* text;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"Guest_123456789", "Guest_123456789"},
      {"  Ann  ", "Ann"},
      {"\u3000Ann\u2003", "Ann"},                                                  // other scripts' spaces trim too
      {"Ame\u0301lie", "Am\u00e9lie"},                                             // e + combining acute composes
      {"\u1100\u1161\u11A8\u1100\u1161\u11A8\u1100\u1161", "\uAC01\uAC01\uAC00"},  // jamo compose to syllables
      {"\u0915\u093C\u0916", "\u0915\u093C\u0916"},  // a composition exclusion stays apart
      {"Ωμέγα", "Ωμέγα"},
      {"Ана-Мария", "Ана-Мария"},
      {"名前です", "名前です"},
      {"ab.c d_e", "ab.c d_e"},
      {"٣٤٥", "٣٤٥"},                                            // digits of another script
      {"Abc", "Abc"},                                            // 3: the shortest
      {"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},  // 24: the longest
      {"  ab  ", nullptr},                                       // 2 after trimming
      {"abcdefghijklmnopqrstuvwxy", nullptr},
      {"e\u0301e\u0301", nullptr},                    // 2 characters once composed
      {"a\u0301\u0301\u0301", "\u00e1\u0301\u0301"},  // marks count as characters
      {"", nullptr},
      {"An\tna", nullptr},
      {"Ann\u200B", nullptr},  // a format character
      {"<b>x</b>", nullptr},
      {"Ann&Bob", nullptr},
      {"Ann\"s", nullptr},
      {"Ann!", nullptr},
      {"Ann\U0001F600", nullptr},  // emoji are no letters
      {"Ann\n", "Ann"},            // a line break at the end is trimmed white space
      {"An\nn", nullptr},
  };
  for (const Case& c : cases) {
    const DisplayName::Result result = DisplayName::Normalize(c.text);
    if (c.stored) {
      // The refusal is printed too, so a name wrongly refused shows its reason.
      EXPECT_EQ(result.name, std::optional<std::string>(c.stored)) << c.text << ": " << result.refusal;
    } else {
      EXPECT_EQ(result.name, std::nullopt) << c.text;
      // A refusal has to carry a reason as well as an empty name.
      EXPECT_NE(result.refusal, "") << c.text;
    }
  }
}

TEST(DisplayNameTest, RefusesIllFormedUtf8) {
  // In turn: a byte that UTF-8 never uses, a lead byte with nothing after it, an overlong slash, a
  // surrogate, and a value just past U+10FFFF. The third literal is split because A is a hex digit
  // and would otherwise be read as part of the escape before it.
  for (const char* text : {"Ann\xff", "An\xc3",
                           "\xc0\xaf"
                           "Ann",
                           "Ann\xed\xa0\x80", "Ann\xf4\x90\x80\x80"})
    EXPECT_EQ(DisplayName::Normalize(text).name, std::nullopt) << text;
  // The explicit length keeps the zero byte. Without it the string would end at "An" and be
  // refused for being too short instead.
  EXPECT_EQ(DisplayName::Normalize(std::string("An\0na", 5)).name, std::nullopt);
}

// Seconds since 1970 for a UTC date, negative before it. Months count from 1 here.
int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm parts{};
  // tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm reads the fields as UTC, whereas mktime would shift them by the time zone of the
  // machine running the test.
  return timegm(&parts);
}

// An ISO week belongs to the year that holds its Thursday. Monday 2024-12-30 has its Thursday on 2
// January 2025, so its key is 2025-W01. The times around zero check rounding: -1 must fall on
// 1969-12-31, while a division that truncates towards zero would give 1970-01-01.
TEST(PeriodsTest, DaysAreUtcAndWeeksAreIsoWeeksFromMonday) {
  struct Case {
    int64_t at;
    const char* day;
    const char* week;
  } cases[] = {
      {Utc(2026, 12, 25, 12), "2026-12-25", "2026-W52"},
      {Utc(2026, 12, 27, 23, 59, 59), "2026-12-27", "2026-W52"},  // Sunday's last second
      {Utc(2026, 12, 28), "2026-12-28", "2026-W53"},              // Monday 00:00 starts the week
      {Utc(2027, 1, 3, 23, 59, 59), "2027-01-03", "2026-W53"},    // early January in last year's week
      {Utc(2027, 1, 4), "2027-01-04", "2027-W01"},
      {Utc(2024, 12, 30), "2024-12-30", "2025-W01"},  // late December in next year's week
      {Utc(2024, 2, 29, 6), "2024-02-29", "2024-W09"},
      {Utc(2000, 3, 1), "2000-03-01", "2000-W09"},
      {0, "1970-01-01", "1970-W01"},
      {-1, "1969-12-31", "1970-W01"},
      {Utc(1969, 12, 28, 23, 59, 59), "1969-12-28", "1969-W52"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(server::Periods::DayKey(c.at), c.day) << c.at;
    EXPECT_EQ(server::Periods::WeekKey(c.at), c.week) << c.at;
  }
}

TEST(PeriodsTest, WeekKeyMatchesTheCLibraryAcrossFourHundredYears) {
  // strftime's %G-W%V is the slow, obvious twin; one day a week over a full Gregorian cycle.
  for (int64_t at = Utc(1990, 1, 1, 13); at < Utc(2390, 1, 1); at += 86400 * 3 + 3600) {
    // Each step is 73 hours, so both the weekday and the hour shift, and about 48,000 times are
    // compared. 400 Gregorian years are a whole number of weeks, after which the calendar repeats.
    const std::time_t t = at;
    std::tm parts{};
    // Fills in the weekday and the day of the year too, which %G and %V need.
    gmtime_r(&t, &parts);
    char expected[32];
    std::strftime(expected, sizeof expected, "%G-W%V", &parts);
    // Stops at the first mismatch, as one error in the arithmetic could otherwise print thousands
    // of failures.
    ASSERT_EQ(server::Periods::WeekKey(at), expected) << at;
  }
}

TEST(ServerOptionsTest, ParsesEveryOptionAndRefusesBadValues) {
  std::string error;
  const char* full[] = {"pathgrid-server",
                        "--listen",
                        "0.0.0.0:9000",
                        "--store",
                        "redis://cache:6380",
                        "--secret-file",
                        "/etc/pg/secret",
                        "--threads",
                        "8",
                        "--clock-offset",
                        "-86400",
                        "--signin-limit",
                        "0"};
  // The count includes the program name and must be kept equal to the length of the array.
  const auto options = server::ServerOptions::Parse(13, full, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->host, "0.0.0.0");
  EXPECT_EQ(options->port, 9000);
  EXPECT_EQ(options->redisHost, "cache");
  EXPECT_EQ(options->redisPort, 6380);
  EXPECT_EQ(options->secretFile, "/etc/pg/secret");
  EXPECT_EQ(options->threads, 8);
  // A value may begin with a dash: -86400 is taken as the offset, not as another option.
  EXPECT_EQ(options->clockOffsetSeconds, -86400);
  EXPECT_EQ(options->signinLimit, 0);

  const char* defaults[] = {"pathgrid-server"};
  const auto plain = server::ServerOptions::Parse(1, defaults, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->host + ":" + std::to_string(plain->port), "127.0.0.1:8787");
  EXPECT_EQ(plain->signinLimit, 10);
  EXPECT_TRUE(plain->store.empty());

  // Each row breaks one rule, such as a missing port, a port above 65535, an empty host, an
  // unknown scheme, trailing letters, an option without its value or an unknown option.
  const std::vector<std::vector<const char*>> bad = {
      {"--listen", "8787"},        {"--listen", "host:99999"}, {"--listen", ":80"}, {"--store", "mysql://x"},
      {"--store", "redis://host"}, {"--store", "sqlite:"},     {"--threads", "0"},  {"--threads", "4x"},
      {"--clock-offset", "1.5"},   {"--signin-limit", "-1"},   {"--secret-file"},   {"--port", "80"},
  };
  for (const auto& args : bad) {
    std::vector<const char*> argv{"pathgrid-server"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Cleared for each row, so that a message left by the row before cannot pass the check below.
    error.clear();
    EXPECT_FALSE(server::ServerOptions::Parse(static_cast<int>(argv.size()), argv.data(), error)) << args[0];
    EXPECT_NE(error, "") << args[0];
  }
}

// Times are in milliseconds. With a limit of 3, the refused attempt at 4000 is recorded as a
// fourth; 1000 and 2000 must both expire before another fits, which happens at 2000 + 60000 =
// 62000, or 58000 after 4000.
TEST(SigninLimiterTest, AllowsTheLimitInAnySixtySecondsAndTellsWhenTheNextIsAllowed) {
  server::SigninLimiter limiter(3);
  EXPECT_EQ(limiter.Attempt("a", 1000), 0);
  EXPECT_EQ(limiter.Attempt("a", 2000), 0);
  EXPECT_EQ(limiter.Attempt("a", 3000), 0);
  EXPECT_EQ(limiter.Attempt("b", 3000), 0) << "addresses count apart";
  const int64_t wait = limiter.Attempt("a", 4000);
  EXPECT_EQ(wait, 58000) << "the refused attempt counts too: two must leave the window";
  EXPECT_GT(limiter.Attempt("a", 61500), 0) << "the attempts of 2 s, 3 s and 4 s are still in the window";
  // The refused attempt at 61500 also counts, but only until 121500, so by now the window is
  // empty.
  EXPECT_EQ(limiter.Attempt("a", 125000), 0);
  // A limit of 0 turns limiting off: 100 attempts at the same instant all pass.
  server::SigninLimiter off(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(off.Attempt("a", 1000), 0);
}

}  // namespace
}  // namespace lumo::test
