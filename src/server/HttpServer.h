// HTTP transport of the leaderboard service on cpp-httplib: a pool of request threads,
// keep-alive, TCP_NODELAY, a 16 KiB body limit and read and write timeouts.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace lumo::server {

class Api;

class HttpServer {
 public:
  static constexpr size_t kBodyLimit = 16 * 1024;

  HttpServer(Api& api, int threads);
  ~HttpServer();

  // Binds `host`:`port` (port 0: any free one); false when it cannot.
  bool Bind(const std::string& host, int port);
  int port() const { return port_; }
  // Serves until Stop; call after Bind.
  bool Listen();
  void Stop();

  // One request as every route answers it, with no socket: the Api's answer in HTTP. A
  // request whose body is over the limit is answered as the transport answers it.
  static void Serve(Api& api, const httplib::Request& request, httplib::Response& response);
  // Fills in the service's JSON error for an answer httplib made itself (no route ran).
  static void AnswerError(httplib::Response& response);

 private:
  Api& api_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
};

}  // namespace lumo::server
