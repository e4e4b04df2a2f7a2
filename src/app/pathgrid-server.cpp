// The leaderboard server: picks its store and secret, then serves the API until SIGINT or SIGTERM.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "server/Api.h"
#include "server/HttpServer.h"
#include "server/RedisStore.h"
#include "server/SecretFile.h"
#include "server/ServerOptions.h"
#include "server/SqliteStore.h"

using namespace lumo::server;

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ServerOptions> parsed = ServerOptions::Parse(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "pathgrid-server: %s (see pathgrid-server --help)\n", error.c_str());
    return 2;
  }
  const ServerOptions& options = *parsed;
  if (options.help) {
    std::fputs(ServerOptions::Usage(), stdout);
    return 0;
  }

  // The data folder holds the default database and secret; it is made only when one is used.
  std::string dataFolder;
  if ((options.sqlitePath.empty() && options.redisHost.empty()) || options.secretFile.empty()) {
    dataFolder = engine::Application::ChooseDataPath("pathgrid-server", std::nullopt, std::getenv("XDG_DATA_HOME"),
                                                     std::getenv("HOME"));
    if (!engine::Application::SetPersistentDataPath(dataFolder)) return 1;
  }
  const std::string secretPath = options.secretFile.empty() ? dataFolder + "/secret" : options.secretFile;
  const std::optional<std::string> secret = SecretFile::LoadOrCreate(secretPath, error);
  if (!secret) {
    std::fprintf(stderr, "pathgrid-server: %s\n", error.c_str());
    return 1;
  }

  // Stop on SIGINT and SIGTERM from a thread of its own, so the request threads never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Store> store;
  try {
    if (!options.redisHost.empty())
      store = std::make_unique<RedisStore>(options.redisHost, options.redisPort, options.threads);
    else
      store = std::make_unique<SqliteStore>(
          options.sqlitePath.empty() ? dataFolder + "/leaderboard.db" : options.sqlitePath, options.threads);
  } catch (const StoreError& storeError) {
    std::fprintf(stderr, "pathgrid-server: %s\n", storeError.what());
    return 1;
  }

  const int64_t offsetMs = options.clockOffsetSeconds * 1000;
  Api api(*store, *secret, options.signinLimit, [offsetMs] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + offsetMs;
  });
  HttpServer http(api, options.threads);
  if (!http.Bind(options.host, options.port)) {
    std::fprintf(stderr, "pathgrid-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }
  std::thread stopper([&http, stopSignals] {
    int received = 0;
    sigwait(&stopSignals, &received);
    http.Stop();
  });
  engine::Log::Info("[Server] listening on " + options.host + ":" + std::to_string(http.port()) + " (" + store->Kind() +
                    ")");
  const bool served = http.Listen();
  // Listen also returns when the socket fails; wake the stopper so it can be joined.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  engine::Log::Info("[Server] stopped");
  return served ? 0 : 1;
}
