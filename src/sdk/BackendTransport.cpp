// cpp-httplib clients, one per call; a reply is read through a receiver that stops past the
// size limit, so a hostile or broken server cannot make the game hold a huge body.
#include "sdk/BackendTransport.h"

#include <httplib.h>

#include <chrono>
#include <utility>

namespace sdk {

// Runs HTTP calls on worker threads that take requests from queue_ and leave results in answers_
// until Poll collects them. One mutex guards the queue, the answers, the in-flight count, the stop
// flag and the set of active clients. It is released during the network call, so Send and Poll do
// not wait for a server. Answers arrive in order of completion, which need not be the order of
// sending, so they carry the request's id. At least one worker starts, even when zero are asked
// for.
BackendTransport::BackendTransport(std::string baseUrl, double timeoutSeconds, int workers)
    : baseUrl_(std::move(baseUrl)), timeoutSeconds_(timeoutSeconds) {
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

BackendTransport::~BackendTransport() {
  {
    // Setting the flag under the lock keeps a worker from missing the wake-up between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A client stopped before its socket opens would still wait out its timeout: stop the calls
  // in flight again until every one has returned.
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (inFlight_ == 0) break;
      for (void* client : activeClients_) static_cast<httplib::Client*>(client)->stop();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The workers use the mutex and the queue, so they must have ended before those members are
  // destroyed.
  for (std::thread& worker : workers_) worker.join();
}

void BackendTransport::Send(Request request) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
}

std::vector<BackendTransport::Answer> BackendTransport::Poll() {
  std::lock_guard lock(mutex_);
  return std::exchange(answers_, {});
}

int BackendTransport::pendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size() + answers_.size()) + inFlight_;
}

void BackendTransport::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Tested before the queue is touched, so requests still waiting at shutdown are dropped
    // unsent.
    if (stopping_) return;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    // Raised under the same lock that took the request, so the destructor cannot see zero while a
    // call is about to start.
    ++inFlight_;
    lock.unlock();
    Answer answer = Perform(request);
    lock.lock();
    --inFlight_;
    if (!stopping_) answers_.push_back(std::move(answer));
  }
}

BackendTransport::Answer BackendTransport::Perform(const Request& request) {
  Answer answer;
  answer.id = request.id;
  httplib::Client client(baseUrl_);
  if (!client.is_valid()) {
    answer.failure = "bad_settings";
    return answer;
  }
  const auto seconds = static_cast<time_t>(timeoutSeconds_);
  // The fraction goes in separately as microseconds: 2.5 gives 2 seconds and 500000 microseconds.
  const auto micros = static_cast<time_t>((timeoutSeconds_ - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  {
    std::lock_guard lock(mutex_);
    // Testing the flag and registering the client under one lock leaves no gap: either the stop is
    // seen here, or the destructor finds the client in the set.
    if (stopping_) return answer;
    activeClients_.insert(&client);
  }
  httplib::Request call;
  call.method = request.method;
  call.path = request.path;
  call.body = request.body;
  call.set_header("Content-Type", "application/json");
  call.set_header("Accept", "application/json");
  if (!request.token.empty()) call.set_header("Authorization", "Bearer " + request.token);
  bool tooLarge = false, tooSlow = false;
  // The per-read timeout alone would let a server that trickles its reply take far longer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds_);
  call.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    // Measured before appending, so the body never grows past the limit. Returning false cancels
    // the call.
    if (answer.body.size() + length > kMaxReplyBytes) {
      tooLarge = true;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      tooSlow = true;
      return false;
    }
    answer.body.append(data, length);
    return true;
  };
  httplib::Result result = client.send(call);
  {
    // The set holds a raw pointer to this local client, which must be gone from it before the
    // function returns.
    std::lock_guard lock(mutex_);
    activeClients_.erase(&client);
  }
  // The flags come first because a call cancelled by the receiver also ends without a result and
  // would otherwise be taken for a lost connection. Partial bodies are discarded.
  if (tooLarge || tooSlow) {
    answer.body.clear();
    answer.failure = tooLarge ? "too_large" : "timeout";
  } else if (!result) {
    answer.body.clear();
    const httplib::Error error = result.error();
    answer.failure =
        error == httplib::Error::ConnectionTimeout || error == httplib::Error::Read || error == httplib::Error::Write
            ? "timeout"
            : "no_connection";
  } else {
    answer.status = result->status;
  }
  return answer;
}

}  // namespace sdk
