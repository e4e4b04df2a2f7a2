// Every route goes to Api::Handle; httplib answers only what it must itself (a body over the
// limit, a request it cannot read), and those answers get the service's JSON error shape too.
#include "server/HttpServer.h"

#include <httplib.h>

#include "server/Api.h"

namespace lumo::server {
namespace {

constexpr const char* kJson = "application/json";

}  // namespace

HttpServer::HttpServer(Api& api, int threads) : api_(api), server_(std::make_unique<httplib::Server>()) {
  httplib::Server& server = *server_;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server.set_tcp_nodelay(true);
  // Each connection holds a request thread while it lives, so a connection gives its thread up
  // after two requests, or a second of quiet: a phone that went idle, or one busy client, never
  // keeps the others waiting long. Measured with 64 connections on 4 threads, two requests a
  // connection halve the p99 of five, and one (keep-alive in name only) halves it again.
  server.set_keep_alive_max_count(2);
  server.set_keep_alive_timeout(1);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_payload_max_length(kBodyLimit);

  auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Serve(api_, request, response);
  };
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Delete(".*", handle);
  server.Patch(".*", handle);
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) { AnswerError(response); });
}

HttpServer::~HttpServer() = default;

bool HttpServer::Bind(const std::string& host, int port) {
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  return port_ > 0;
}

bool HttpServer::Listen() { return server_->listen_after_bind(); }

void HttpServer::Stop() { server_->stop(); }

void HttpServer::Serve(Api& api, const httplib::Request& request, httplib::Response& response) {
  if (request.body.size() > kBodyLimit) {
    // httplib refuses such a body before any route sees it; say the same here.
    response.status = 413;
    AnswerError(response);
    return;
  }
  Api::Request call;
  call.method = request.method;
  call.path = request.path;
  call.body = request.body;
  call.authorization = request.get_header_value("Authorization");
  call.remoteAddress = request.remote_addr;
  call.streamEvent = request.get_param_value("stream_event") == "1";
  const Api::Response answer = api.Handle(call);
  response.status = answer.status;
  if (answer.retryAfterSeconds > 0) response.set_header("Retry-After", std::to_string(answer.retryAfterSeconds));
  response.set_content(answer.body, kJson);
}

void HttpServer::AnswerError(httplib::Response& response) {
  if (!response.body.empty()) return;
  const char* code = response.status == 413   ? "payload_too_large"
                     : response.status == 404 ? "not_found"
                                              : "bad_request";
  const char* message = response.status == 413 ? "the body is larger than 16 KiB" : "the request cannot be served";
  response.set_content(Api::Error(response.status, code, message).body, kJson);
}

}  // namespace lumo::server
