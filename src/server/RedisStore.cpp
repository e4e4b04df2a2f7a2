// Redis store on hiredis: every value travels as a separate command argument, never inside
// command text. A score is recorded by one server-side script so that the ten-second rule, the
// order counter and both boards change together, even with many server processes.
#include "server/RedisStore.h"

#include <hiredis.h>

#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace lumo::server {
namespace {

// A board's sorted-set score holds the value above 39 bits of "reached before": higher values
// first, and for equal values the one with the lower sequence number. Values up to 10,000 keep
// the sum below 2^53, where doubles are exact.
constexpr double kOrderSpan = 549755813888.0;  // 2^39

constexpr const char* kSubmitScript = R"lua(
local last = redis.call('GET', KEYS[1])
local now = tonumber(ARGV[1])
local interval = tonumber(ARGV[2])
if last then
  local since = now - tonumber(last)
  if since >= 0 and since < interval then return interval - since end
end
if interval > 0 then redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) end
local seq = redis.call('INCR', KEYS[4])
local score = string.format('%.0f', tonumber(ARGV[3]) * 549755813888 + (549755813887 - seq))
local generation = redis.call('GET', KEYS[5]) or '0'
for board = 2, 3 do
  redis.call('ZADD', KEYS[board], 'GT', score, ARGV[4])
  -- A score in the top makes the kept top text out of date.
  local rank = redis.call('ZREVRANK', KEYS[board], ARGV[4])
  if rank and rank < tonumber(ARGV[5]) then redis.call('DEL', KEYS[board] .. '|top|' .. generation) end
end
return 0
)lua";

// The session check and the whole board read in one round trip: the player, their name and
// bests, and the top entries as (member, score, name) triples.
// The session check and the whole board read in one round trip: the player, their name and
// bests, and the top of the board as the JSON text of the API's array. That text is kept in
// Redis until the top changes (a score that lands in it) or any name changes (the names'
// generation counter is part of its key), so most reads touch only a few small keys.
constexpr const char* kReadScript = R"lua(
local session = redis.call('GET', KEYS[1])
if not session then return {0} end
local space = string.find(session, ' ', 1, true)
if not space or tonumber(string.sub(session, space + 1)) <= tonumber(ARGV[1]) then return {0} end
local player = string.sub(session, 1, space - 1)
local top = KEYS[3] .. '|top|' .. (redis.call('GET', KEYS[6]) or '0')
local rows = redis.call('GET', top)
if not rows then
  local ranked = redis.call('ZRANGE', KEYS[3], 0, tonumber(ARGV[2]) - 1, 'REV', 'WITHSCORES')
  local entries = {}
  if #ranked > 0 then
    local members = {}
    for i = 1, #ranked, 2 do members[#members + 1] = ranked[i] end
    local names = redis.call('HMGET', KEYS[2], unpack(members))
    for i = 1, #members do
      local entry = {StatValue = math.floor(tonumber(ranked[2 * i]) / 549755813888)}
      if names[i] then entry.DisplayName = names[i] end
      entries[#entries + 1] = cjson.encode(entry)
    end
  end
  rows = '[' .. table.concat(entries, ',') .. ']'
  redis.call('SET', top, rows, 'EX', 86400)
end
return {1, player, redis.call('HGET', KEYS[2], player), redis.call('ZSCORE', KEYS[4], player),
        redis.call('ZSCORE', KEYS[5], player), rows}
)lua";

constexpr const char* kNames = "pg:names";
constexpr const char* kNamesGeneration = "pg:names:generation";
// The size of the kept top; reads of other sizes go to the board itself.
constexpr int kKeptTop = 100;
constexpr const char* kSequence = "pg:seq";
constexpr const char* kEvents = "pg:events";
// Stream events kept: Redis trims the oldest beyond this (approximately, which is cheap).
constexpr const char* kEventsKept = "1000000";

std::string AccountKey(const std::string& hash) { return "pg:account:" + hash; }
std::string SessionKey(const std::string& hash) { return "pg:session:" + hash; }
std::string LastScoreKey(const std::string& playerId) { return "pg:last:" + playerId; }
std::string BoardKey(const std::string& board) { return "pg:board:" + board; }

struct ReplyDeleter {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string Text(const redisReply* reply) { return std::string(reply->str, reply->len); }

int BoardValue(const redisReply* score) {
  return static_cast<int>(std::floor(std::strtod(Text(score).c_str(), nullptr) / kOrderSpan));
}

}  // namespace

// One hiredis connection; a failed one is dropped, and the pool makes a new one when needed.
class RedisStore::Connection {
 public:
  Connection(const std::string& host, int port) {
    timeval timeout{2, 0};
    context_ = redisConnectWithTimeout(host.c_str(), port, timeout);
    if (context_ == nullptr || context_->err) {
      std::string reason = context_ ? context_->errstr : "out of memory";
      redisFree(context_);
      context_ = nullptr;
      throw StoreError("cannot reach Redis at " + host + ":" + std::to_string(port) + ": " + reason);
    }
    timeval commandTimeout{5, 0};
    redisSetTimeout(context_, commandTimeout);
  }
  ~Connection() { redisFree(context_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool broken() const { return broken_; }
  // Broken because the other end went away (Redis restarted or dropped us), not by a timeout:
  // nothing sent on it was run, so the call may be made again on a new connection.
  bool lost() const { return lost_; }
  bool reused = false;  // came from the pool rather than made for this call

  Reply Command(std::initializer_list<std::string_view> args) {
    Append(args);
    return Read();
  }
  // Queues a command; its reply comes with Read, in order (pipelining).
  void Append(std::initializer_list<std::string_view> args) { Append(std::vector<std::string_view>(args)); }
  void Append(const std::vector<std::string_view>& args) {
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (std::string_view arg : args) {
      pointers.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), pointers.data(), lengths.data()) != REDIS_OK)
      Fail();
  }
  Reply Read() {
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || raw == nullptr) Fail();
    Reply reply(static_cast<redisReply*>(raw));
    if (reply->type == REDIS_REPLY_ERROR && std::string_view(reply->str, reply->len).rfind("NOSCRIPT", 0) != 0) {
      broken_ = true;  // replies of a pipeline may still be waiting: start afresh
      throw StoreError("Redis: " + Text(reply.get()));
    }
    return reply;
  }

  // Runs a script by its digest, loading it first on this connection, and again when Redis
  // forgot it (NOSCRIPT after a restart).
  Reply Script(const char* script, std::string& sha, std::vector<std::string_view> args) {
    if (sha.empty()) sha = Load(script);
    args.insert(args.begin(), {"EVALSHA", sha});
    Append(args);
    Reply reply = Read();
    if (reply->type != REDIS_REPLY_ERROR) return reply;
    sha = Load(script);
    args[1] = sha;
    Append(args);
    reply = Read();
    if (reply->type == REDIS_REPLY_ERROR) throw StoreError("Redis: " + Text(reply.get()));
    return reply;
  }
  std::string submitSha, readSha;

 private:
  std::string Load(const char* script) {
    Reply sha = Command({"SCRIPT", "LOAD", script});
    if (sha->type != REDIS_REPLY_STRING) throw StoreError("Redis: SCRIPT LOAD gave no digest");
    return Text(sha.get());
  }

  [[noreturn]] void Fail() {
    const int error = errno;
    broken_ = true;
    lost_ = context_->err == REDIS_ERR_EOF ||
            (context_->err == REDIS_ERR_IO && (error == ECONNRESET || error == EPIPE || error == ENOTCONN));
    throw StoreError(std::string("Redis: ") + (context_->errstr[0] ? context_->errstr : "no reply"));
  }

  redisContext* context_ = nullptr;
  bool broken_ = false;
  bool lost_ = false;
};

class RedisStore::Lease {
 public:
  explicit Lease(RedisStore& store) : store_(store) {
    std::unique_lock lock(store_.mutex_);
    store_.free_.wait(lock, [&] { return !store_.idle_.empty() || store_.open_ < store_.capacity_; });
    if (!store_.idle_.empty()) {
      connection_ = std::move(store_.idle_.back());
      store_.idle_.pop_back();
      connection_->reused = true;
      return;
    }
    ++store_.open_;
    lock.unlock();
    try {
      connection_ = std::make_unique<Connection>(store_.host_, store_.port_);
    } catch (...) {
      Release();
      throw;
    }
  }
  ~Lease() { Release(); }
  Connection& operator*() { return *connection_; }
  Connection* operator->() { return connection_.get(); }
  bool retryable() const { return connection_ && connection_->reused && connection_->lost(); }

 private:
  void Release() {
    {
      std::lock_guard lock(store_.mutex_);
      if (connection_ && !connection_->broken()) {
        store_.idle_.push_back(std::move(connection_));
      } else {
        --store_.open_;
        // One pooled connection found the other end gone: the rest of the pool is as old.
        if (connection_ && connection_->lost()) {
          store_.open_ -= static_cast<int>(store_.idle_.size());
          store_.idle_.clear();
        }
      }
      connection_.reset();
    }
    store_.free_.notify_one();
  }

  RedisStore& store_;
  std::unique_ptr<Connection> connection_;
};

template <class Work>
auto RedisStore::Run(Work&& work) {
  for (int attempt = 0;; ++attempt) {
    Lease lease(*this);
    try {
      return work(*lease);
    } catch (const StoreError&) {
      if (attempt > 0 || !lease.retryable()) throw;
    }
  }
}

const char* RedisStore::SubmitScript() { return kSubmitScript; }
const char* RedisStore::ReadScript() { return kReadScript; }

RedisStore::RedisStore(std::string host, int port, int connections)
    : host_(std::move(host)), port_(port), capacity_(std::max(1, connections)) {
  // Something that takes the connection but never answers (another program on that port, a
  // stopped Redis) fails the first command after its timeout; the line says where.
  try {
    Ping();
  } catch (const StoreError& error) {
    const std::string what = error.what();
    if (what.rfind("Redis: ", 0) != 0) throw;  // the connection itself failed, and said where
    throw StoreError("Redis at " + host_ + ":" + std::to_string(port_) + " did not answer PING: " + what.substr(7));
  }
}

RedisStore::~RedisStore() = default;

void RedisStore::Ping() {
  return Run([&](Connection& connection) { connection.Command({"PING"}); });
}

SignInResult RedisStore::SignIn(const std::string& customIdHash, bool create, const std::string& newPlayerId, int64_t) {
  return Run([&](Connection& connection) -> SignInResult {
    const std::string key = AccountKey(customIdHash);
    Reply found = connection.Command({"GET", key});
    if (found->type == REDIS_REPLY_STRING) return {true, false, Text(found.get())};
    if (!create) return {false, false, ""};
    // Two sign-ins racing to create the same account: NX lets exactly one win.
    Reply made = connection.Command({"SET", key, newPlayerId, "NX"});
    if (made->type == REDIS_REPLY_STATUS) return {true, true, newPlayerId};
    Reply winner = connection.Command({"GET", key});
    if (winner->type != REDIS_REPLY_STRING) throw StoreError("Redis: account vanished while signing in");
    return {true, false, Text(winner.get())};
  });
}

void RedisStore::AddSession(const std::string& tokenHash, const std::string& playerId, int64_t nowMs,
                            int64_t lifetimeMs) {
  return Run([&](Connection& connection) {
    // Redis drops the key after the lifetime; the stored expiry is what the server checks, on
    // its own clock.
    connection.Command({"SET", SessionKey(tokenHash), playerId + " " + std::to_string(nowMs + lifetimeMs), "PX",
                        std::to_string(lifetimeMs)});
  });
}

std::optional<std::string> RedisStore::SessionPlayer(const std::string& tokenHash, int64_t nowMs) {
  return Run([&](Connection& connection) -> std::optional<std::string> {
    Reply found = connection.Command({"GET", SessionKey(tokenHash)});
    if (found->type != REDIS_REPLY_STRING) return std::nullopt;
    const std::string value = Text(found.get());
    const size_t space = value.find(' ');
    if (space == std::string::npos) return std::nullopt;
    const int64_t expiresAt = std::strtoll(value.c_str() + space + 1, nullptr, 10);
    if (expiresAt <= nowMs) return std::nullopt;
    return value.substr(0, space);
  });
}

void RedisStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  return Run([&](Connection& connection) {
    // The name first, then the generation: a read in between keeps a top with the new name.
    connection.Append({"HSET", kNames, playerId, name});
    connection.Append({"INCR", kNamesGeneration});
    connection.Read();
    connection.Read();
  });
}

ScoreResult RedisStore::SubmitScore(const std::string& playerId, int value, const std::string& dayBoard,
                                    const std::string& weekBoard, int64_t nowMs, int64_t minIntervalMs) {
  return Run([&](Connection& connection) -> ScoreResult {
    const std::string now = std::to_string(nowMs), interval = std::to_string(minIntervalMs),
                      score = std::to_string(value), last = LastScoreKey(playerId), day = BoardKey(dayBoard),
                      week = BoardKey(weekBoard);
    const std::string kept = std::to_string(kKeptTop);
    Reply result =
        connection.Script(kSubmitScript, connection.submitSha,
                          {"5", last, day, week, kSequence, kNamesGeneration, now, interval, score, playerId, kept});
    if (result->type != REDIS_REPLY_INTEGER) throw StoreError("Redis: the score script gave no number");
    if (result->integer > 0) return {false, result->integer};
    return {true, 0};
  });
}

BoardView RedisStore::ReadBoard(const std::string& playerId, const std::string& board, const std::string& dayBoard,
                                const std::string& weekBoard, int limit) {
  return Run([&](Connection& connection) -> BoardView {
    const std::string boardKey = BoardKey(board), dayKey = BoardKey(dayBoard), weekKey = BoardKey(weekBoard),
                      last = std::to_string(limit - 1);
    connection.Append({"ZRANGE", boardKey, "0", last, "REV", "WITHSCORES"});
    connection.Append({"HGET", kNames, playerId});
    connection.Append({"ZSCORE", dayKey, playerId});
    connection.Append({"ZSCORE", weekKey, playerId});
    Reply top = connection.Read(), name = connection.Read(), daily = connection.Read(), weekly = connection.Read();

    auto value = BoardValue;
    BoardView view;
    if (name->type == REDIS_REPLY_STRING) view.displayName = Text(name.get());
    if (daily->type == REDIS_REPLY_STRING) view.daily = value(daily.get());
    if (weekly->type == REDIS_REPLY_STRING) view.weekly = value(weekly.get());
    if (top->type != REDIS_REPLY_ARRAY) throw StoreError("Redis: the board read gave no list");
    if (top->elements == 0) return view;

    std::vector<std::string_view> names{"HMGET", kNames};
    for (size_t i = 0; i + 1 < top->elements; i += 2) {
      const redisReply* member = top->element[i];
      names.emplace_back(member->str, member->len);
      view.entries.push_back({std::nullopt, value(top->element[i + 1])});
    }
    connection.Append(names);
    Reply found = connection.Read();
    if (found->type != REDIS_REPLY_ARRAY || found->elements != view.entries.size())
      throw StoreError("Redis: the names read gave the wrong count");
    for (size_t i = 0; i < view.entries.size(); ++i)
      if (found->element[i]->type == REDIS_REPLY_STRING) view.entries[i].displayName = Text(found->element[i]);
    return view;
  });
}

std::optional<std::pair<std::string, BoardView>> RedisStore::ReadBoardForSession(
    const std::string& tokenHash, int64_t nowMs, const std::string& board, const std::string& dayBoard,
    const std::string& weekBoard, int limit) {
  // Only the kept top's size is read ready-made; any other goes to the board itself.
  if (limit != kKeptTop) return Store::ReadBoardForSession(tokenHash, nowMs, board, dayBoard, weekBoard, limit);
  return Run([&](Connection& connection) -> std::optional<std::pair<std::string, BoardView>> {
    const std::string session = SessionKey(tokenHash), boardKey = BoardKey(board), dayKey = BoardKey(dayBoard),
                      weekKey = BoardKey(weekBoard), now = std::to_string(nowMs), count = std::to_string(limit);
    Reply reply = connection.Script(kReadScript, connection.readSha,
                                    {"6", session, kNames, boardKey, dayKey, weekKey, kNamesGeneration, now, count});
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements < 1 || reply->element[0]->type != REDIS_REPLY_INTEGER)
      throw StoreError("Redis: the board script gave no list");
    if (reply->element[0]->integer == 0) return std::nullopt;
    if (reply->elements != 6 || reply->element[1]->type != REDIS_REPLY_STRING ||
        reply->element[5]->type != REDIS_REPLY_STRING)
      throw StoreError("Redis: the board script gave the wrong layout");
    BoardView view;
    if (reply->element[2]->type == REDIS_REPLY_STRING) view.displayName = Text(reply->element[2]);
    if (reply->element[3]->type == REDIS_REPLY_STRING) view.daily = BoardValue(reply->element[3]);
    if (reply->element[4]->type == REDIS_REPLY_STRING) view.weekly = BoardValue(reply->element[4]);
    view.entriesJson = Text(reply->element[5]);
    return std::make_pair(Text(reply->element[1]), std::move(view));
  });
}

void RedisStore::AddStreamEvent(const std::string& playerId, const std::string& name, const std::string& argument,
                                int64_t nowMs) {
  return Run([&](Connection& connection) {
    connection.Command({"XADD", kEvents, "MAXLEN", "~", kEventsKept, "*", "player", playerId, "name", name, "argument",
                        argument, "at", std::to_string(nowMs)});
  });
}

}  // namespace lumo::server
