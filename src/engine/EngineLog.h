// Stand-in for the engine log until engine/Log.h is on main (same call shapes as Log).
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class EngineLog {
 public:
  static void Warning(std::string_view message) { std::fprintf(stderr, "%.*s\n", int(message.size()), message.data()); }
  static void Error(std::string_view message) { Warning(message); }
  static void Exception(const std::exception& error) { Warning(error.what()); }
};

}  // namespace engine
