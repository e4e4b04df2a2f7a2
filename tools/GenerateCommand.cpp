// `generate --rows R --cols C [--shape NAME] [--count N] [--seed S] [--out DIR] [--id-prefix P]
// [--min-lines A --max-lines B]`.
#include "GenerateCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Generator.h"
#include "LevelFiles.h"
#include "LevelWriter.h"

namespace lumo::pathgrid::tools {

namespace {

// Accepts text only if all of it is one decimal number within lo..hi, both ends included, and
// leaves out untouched otherwise. "12x" fails because parsing stops at the x. Empty text needs its
// own test, since end then already points at the terminator. An overflowing number comes back
// clamped to the limit of long long, which the range check rejects for the bounds used below.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < lo || value > hi) return false;
  out = value;
  return true;
}

}  // namespace

// Reads every option before touching the disk, then makes and writes one level at a time. Returns
// 2 for a bad command line, 1 when generating or writing fails, and 0 on success. Levels written
// before a failure stay in place.
int RunGenerate(const std::vector<std::string>& args) {
  GeneratorOptions options;
  long long count = 1;
  std::string out = ".";
  std::string prefix;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "generate: %s needs a value\n", flag.c_str());
      return 2;
    }
    // Steps past the value here, so the loop's own increment lands on the next flag.
    const std::string& value = args[++i];
    long long number = 0;
    bool ok = true;
    if (flag == "--rows" || flag == "--cols") {
      ok = ParseNumber(value, 2, 40, number);
      (flag == "--rows" ? options.rows : options.cols) = static_cast<int>(number);
    } else if (flag == "--min-lines" || flag == "--max-lines") {
      ok = ParseNumber(value, 1, 16, number);
      (flag == "--min-lines" ? options.minLines : options.maxLines) = static_cast<int>(number);
    } else if (flag == "--count") {
      ok = ParseNumber(value, 1, 1000000, count);
    } else if (flag == "--seed") {
      ok = ParseNumber(value, 0, (1ll << 62), number);
      options.seed = static_cast<uint64_t>(number);
    } else if (flag == "--shape") {
      ok = Generator::IsShape(value);
      options.shape = value;
    } else if (flag == "--out") {
      out = value;
    } else if (flag == "--id-prefix") {
      // The id names the level's file inside --out: no way out of it.
      if (!IsSafeFileId(value)) {
        std::fprintf(stderr, "generate: --id-prefix %s is not a plain name (no path separator, no \"..\")\n",
                     value.c_str());
        return 2;
      }
      prefix = value;
    } else {
      std::fprintf(stderr, "generate: unknown option %s\n", flag.c_str());
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "generate: bad value %s for %s\n", value.c_str(), flag.c_str());
      return 2;
    }
  }
  // Parsed bounds start at 1, so a bound of zero or less was not given and leaves no order to
  // check.
  if (options.minLines > 0 && options.maxLines > 0 && options.minLines > options.maxLines) {
    std::fprintf(stderr, "generate: --min-lines is above --max-lines\n");
    return 2;
  }
  // With 5 rows, 7 columns and seed 3, the prefix is the shape name followed by "5x7s3".
  if (prefix.empty())
    prefix = options.shape + std::to_string(options.rows) + "x" + std::to_string(options.cols) + "s" +
             std::to_string(options.seed);
  std::error_code error;
  std::filesystem::create_directories(out, error);
  // One generator serves the whole run, so later levels continue from it instead of starting again
  // from the same seed.
  Generator generator(options);
  for (long long n = 1; n <= count; ++n) {
    std::optional<Puzzle> puzzle = generator.Next();
    if (!puzzle) {
      std::fprintf(stderr, "generate: gave up on level %lld after %llu candidates\n", n,
                   static_cast<unsigned long long>(generator.Attempts()));
      return 1;
    }
    // The largest count, 1000000, has seven digits and fits easily. Padding stops at four digits,
    // so names sort in numeric order only up to 9999.
    char serial[16];
    std::snprintf(serial, sizeof serial, "%04lld", n);
    puzzle->id = prefix + "-" + serial;
    const std::string path = (std::filesystem::path(out) / (puzzle->id + ".txt")).string();
    if (!LevelWriter::WriteFile(path, *puzzle)) {
      std::fprintf(stderr, "generate: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  std::printf("generated %lld levels in %s\n", count, out.c_str());
  return 0;
}

}  // namespace lumo::pathgrid::tools
