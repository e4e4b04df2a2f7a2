// HTTP for the backend client on worker threads of its own: requests go in from the main
// thread, answers come out through Poll, which the main thread calls once a frame. Nothing the
// worker holds refers to game objects, so no callback ever runs or dies off the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class BackendTransport {
 public:
  struct Request {
    uint64_t id = 0;
    std::string method;  // "POST" or "PUT"
    std::string path;    // with its query
    std::string body;    // JSON text
    std::string token;   // bearer token, "" for none
  };
  struct Answer {
    uint64_t id = 0;
    int status = 0;       // 0: no answer (see `failure`)
    std::string body;     // at most kMaxReplyBytes; longer replies are a failure
    std::string failure;  // "timeout", "no_connection", "too_large", "bad_settings" when status is 0
  };

  // Replies larger than this are refused unread past the limit: no reply of the service comes near.
  static constexpr size_t kMaxReplyBytes = 256 * 1024;

  // `baseUrl` as "http://host:port" (or https); connecting, sending and waiting for the reply
  // each give up after `timeoutSeconds`, and a reply still arriving after that long is cut off.
  BackendTransport(std::string baseUrl, double timeoutSeconds, int workers = 2);
  // Cuts calls in flight short and joins the workers.
  ~BackendTransport();
  BackendTransport(const BackendTransport&) = delete;
  BackendTransport& operator=(const BackendTransport&) = delete;

  void Send(Request request);
  // The answers that came since the last call, in the order they came.
  std::vector<Answer> Poll();
  int pendingCount() const;

 private:
  void Work();
  Answer Perform(const Request& request);

  std::string baseUrl_;
  double timeoutSeconds_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> queue_;
  std::vector<Answer> answers_;
  int inFlight_ = 0;
  bool stopping_ = false;
  std::set<void*> activeClients_;  // httplib clients in use, stopped when we shut down
  std::vector<std::thread> workers_;
};

}  // namespace sdk
