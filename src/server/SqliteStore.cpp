// SQLite store: prepared statements with bound parameters only, a schema made on first open,
// and every write in one transaction so that an answered request is on disk in the WAL.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/platform/FileStorage.h"

namespace lumo::server {
namespace {

// Run at each start, so every statement must leave an existing database as it is; the counter row
// is inserted only when absent, or ranks by `seq` would start over. `scores_by_rank` has the same
// order as the board query, and `sessions_by_expiry` serves the sweep in SignIn.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  custom_id_hash TEXT NOT NULL UNIQUE,
  display_name TEXT,
  created_at INTEGER NOT NULL,
  last_score_at INTEGER
);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_at);
CREATE TABLE IF NOT EXISTS scores (
  board TEXT NOT NULL,
  player_id TEXT NOT NULL,
  value INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, value DESC, seq);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters (name, value) VALUES ('score_seq', 0);
CREATE TABLE IF NOT EXISTS stream_events (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL,
  name TEXT NOT NULL,
  argument TEXT NOT NULL,
  at INTEGER NOT NULL
);
)sql";

// Expired sessions removed per sign-in: enough to outpace new ones, never a long pause.
constexpr int kSessionSweep = 8;

}  // namespace

// One database connection with its prepared statements, used by one thread at a time.
class SqliteStore::Connection {
 public:
  // NOMUTEX turns off SQLite's own locking of the connection, so the store must keep threads
  // apart: the writer is used under `writerMutex_`, a reader through a Lease.
  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open can still hand back a handle, which holds the message and must be closed.
      // The text is copied first because closing frees it.
      std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StoreError("cannot open SQLite database " + path + ": " + reason);
    }
    // Another process holding the lock is waited for up to five seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    // WAL: readers never wait for the writer. NORMAL: a commit is in the WAL file before it
    // is answered, so it survives the process being killed.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  }
  // Statements are finalized first, since sqlite3_close refuses to close a connection that still
  // has any.
  ~Connection() {
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string reason = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw StoreError("SQLite: " + reason);
    }
  }

  // A prepared statement, reset and cleared, for the length of one use.
  class Query {
   public:
    // Two live queries with the same SQL on one connection would share one statement and disturb
    // each other, so each use ends before the next begins.
    Query(Connection& connection, const char* sql) : connection_(connection), statement_(connection.Prepare(sql)) {}
    ~Query() {
      // Reset ends the statement's hold on its read snapshot or lock; bindings outlive a reset, so
      // they are cleared separately.
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
    Query& Bind(int index, const std::string& text) {
      // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound.
      Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
      return *this;
    }
    Query& Bind(int index, int64_t number) {
      Check(sqlite3_bind_int64(statement_, index, number));
      return *this;
    }
    // True while there is a row.
    bool Step() {
      int result = sqlite3_step(statement_);
      if (result == SQLITE_ROW) return true;
      if (result == SQLITE_DONE) return false;
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(connection_.db_));
    }
    int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
    bool IsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string Text(int column) {
      const unsigned char* text = sqlite3_column_text(statement_, column);
      // The length is asked for after the text, because fetching the text may convert the value
      // and change its byte count. NULL becomes an empty string; OptionalText keeps the two apart.
      return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column)) : "";
    }
    std::optional<std::string> OptionalText(int column) {
      if (IsNull(column)) return std::nullopt;
      return Text(column);
    }

   private:
    void Check(int result) {
      if (result != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(connection_.db_));
    }
    Connection& connection_;
    sqlite3_stmt* statement_;
  };

  // BEGIN IMMEDIATE ... COMMIT, rolled back when the scope is left by an error.
  class Transaction {
   public:
    // IMMEDIATE takes the write lock at the start, so what the transaction reads cannot be changed
    // by another process before it writes. If BEGIN throws, the destructor does not run and
    // nothing is rolled back.
    explicit Transaction(Connection& connection) : connection_(connection) { connection_.Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
      // Calls SQLite directly and ignores the result, since Exec could throw out of a destructor.
      if (!done_) sqlite3_exec(connection_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
      // `done_` is set only after COMMIT succeeds, so a failed commit is still rolled back.
      connection_.Exec("COMMIT");
      done_ = true;
    }

   private:
    Connection& connection_;
    bool done_ = false;
  };

 private:
  // Compiles each SQL text once per connection and keeps it until the connection closes.
  sqlite3_stmt* Prepare(const char* sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    statements_.emplace(sql, statement);
    return statement;
  }

  sqlite3* db_ = nullptr;
  // The map compares addresses, not characters. Pass only string literals: a reused buffer could
  // find the statement of a different text.
  std::map<const char*, sqlite3_stmt*> statements_;  // keyed by the (static) SQL text
};

// Borrows one reader connection for a scope and blocks while none is idle. Declare it before any
// Query on it, so that the statement is reset before the connection goes back. A thread that asks
// for a second lease while holding one can wait forever when the pool has a single connection.
class SqliteStore::Lease {
 public:
  explicit Lease(SqliteStore& store) : store_(store) {
    std::unique_lock lock(store_.readersMutex_);
    store_.readerFree_.wait(lock, [&] { return !store_.idleReaders_.empty(); });
    connection_ = store_.idleReaders_.back();
    store_.idleReaders_.pop_back();
  }
  ~Lease() {
    {
      std::lock_guard lock(store_.readersMutex_);
      store_.idleReaders_.push_back(connection_);
    }
    // Notifies after the mutex is released, so the woken thread need not wait for it.
    store_.readerFree_.notify_one();
  }
  Connection& operator*() { return *connection_; }

 private:
  SqliteStore& store_;
  Connection* connection_;
};

SqliteStore::SqliteStore(const std::string& path, int readers) {
  // SQLite would open a FIFO or a device and wait on it; a database of any size is fine.
  const std::string fault = engine::FileStorage::RegularFileFault(path, SIZE_MAX);
  // A missing file is no fault here, because opening it creates the database.
  if (!fault.empty() && fault != engine::FileStorage::kMissing)
    throw StoreError("cannot open SQLite database " + path + ": it " + fault);
  writer_ = std::make_unique<Connection>(path);
  // The schema is in place before any reader opens, so readers find their tables.
  writer_->Exec(kSchema);
  // At least one reader is made, or every Lease would wait forever. `readers_` owns the
  // connections, while `idleReaders_` holds plain pointers to those not lent out.
  for (int i = 0; i < std::max(1, readers); ++i) {
    readers_.push_back(std::make_unique<Connection>(path));
    idleReaders_.push_back(readers_.back().get());
  }
}

// Defined here because the owning pointers need the complete Connection type to delete it.
SqliteStore::~SqliteStore() = default;

void SqliteStore::Ping() {
  Lease lease(*this);
  Connection::Query query(*lease, "SELECT 1");
  query.Step();
}

// Looks up and creates under one write transaction, so two processes signing in the same new id
// cannot both insert it. With `create` false, an unknown id returns a result with `found` unset,
// and the sweep still runs.
SignInResult SqliteStore::SignIn(const std::string& customIdHash, bool create, const std::string& newPlayerId,
                                 int64_t nowMs) {
  std::lock_guard lock(writerMutex_);
  Connection& db = *writer_;
  Connection::Transaction transaction(db);
  SignInResult result;
  {
    Connection::Query find(db, "SELECT player_id FROM players WHERE custom_id_hash = ?1");
    if (find.Bind(1, customIdHash).Step()) {
      result.found = true;
      result.playerId = find.Text(0);
    }
  }
  if (!result.found && create) {
    Connection::Query insert(db, "INSERT INTO players (player_id, custom_id_hash, created_at) VALUES (?1, ?2, ?3)");
    insert.Bind(1, newPlayerId).Bind(2, customIdHash).Bind(3, nowMs).Step();
    result = {true, true, newPlayerId};
  }
  {
    // The limit sits in a subquery because plain SQLite builds do not accept LIMIT on DELETE. `<=`
    // is the exact opposite of the test in SessionPlayer, so no session that still works is
    // removed.
    Connection::Query sweep(db,
                            "DELETE FROM sessions WHERE token_hash IN "
                            "(SELECT token_hash FROM sessions WHERE expires_at <= ?1 LIMIT ?2)");
    sweep.Bind(1, nowMs).Bind(2, int64_t{kSessionSweep}).Step();
  }
  transaction.Commit();
  return result;
}

void SqliteStore::AddSession(const std::string& tokenHash, const std::string& playerId, int64_t nowMs,
                             int64_t lifetimeMs) {
  std::lock_guard lock(writerMutex_);
  // A single statement commits by itself, so no Transaction is needed. A token hash already
  // present breaks the primary key and throws StoreError.
  Connection::Query insert(*writer_, "INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?1, ?2, ?3)");
  insert.Bind(1, tokenHash).Bind(2, playerId).Bind(3, nowMs + lifetimeMs).Step();
}

std::optional<std::string> SqliteStore::SessionPlayer(const std::string& tokenHash, int64_t nowMs) {
  Lease lease(*this);
  // Expiry is tested here as well because the sweep may leave old rows for a while. A session ends
  // at the very millisecond of `expires_at`.
  Connection::Query find(*lease, "SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
  if (!find.Bind(1, tokenHash).Bind(2, nowMs).Step()) return std::nullopt;
  return find.Text(0);
}

void SqliteStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  std::lock_guard lock(writerMutex_);
  // An unknown player matches no row, and that is not reported as an error.
  Connection::Query update(*writer_, "UPDATE players SET display_name = ?2 WHERE player_id = ?1");
  update.Bind(1, playerId).Bind(2, name).Step();
}

// Checks the interval, draws a sequence number, updates both boards and stamps the time in one
// transaction, so a failure on the way leaves none of it behind.
ScoreResult SqliteStore::SubmitScore(const std::string& playerId, int value, const std::string& dayBoard,
                                     const std::string& weekBoard, int64_t nowMs, int64_t minIntervalMs) {
  std::lock_guard lock(writerMutex_);
  Connection& db = *writer_;
  Connection::Transaction transaction(db);
  {
    Connection::Query last(db, "SELECT last_score_at FROM players WHERE player_id = ?1");
    if (last.Bind(1, playerId).Step() && !last.IsNull(0)) {
      const int64_t since = nowMs - last.Int(0);
      // With an interval of 1000, a last score at 5000 and now at 5400, `since` is 400 and the
      // caller is told to wait 600. A negative `since`, from a clock set back, lets the score
      // through instead of locking the player out. The early return rolls back without a new
      // stamp, so refused tries do not lengthen the wait.
      if (since >= 0 && since < minIntervalMs) return {false, minIntervalMs - since};
    }
  }
  int64_t seq = 0;
  {
    // The counter, not the clock, settles ties, so two scores in the same millisecond still have
    // an order. Both boards get the same number.
    Connection::Query next(db, "UPDATE counters SET value = value + 1 WHERE name = 'score_seq' RETURNING value");
    if (next.Step()) seq = next.Int(0);
    // Steps on until SQLite reports the statement done.
    while (next.Step()) {
    }
  }
  for (const std::string* board : {&dayBoard, &weekBoard}) {
    // Only a better score replaces the kept one, and it takes the new place in the order of
    // reaching; an equal score keeps the earlier one's place.
    Connection::Query keep(db,
                           "INSERT INTO scores (board, player_id, value, seq) VALUES (?1, ?2, ?3, ?4) "
                           "ON CONFLICT (board, player_id) DO UPDATE SET value = excluded.value, seq = excluded.seq "
                           "WHERE excluded.value > scores.value");
    keep.Bind(1, *board).Bind(2, playerId).Bind(3, int64_t{value}).Bind(4, seq).Step();
  }
  {
    // Stamped even when neither board changed, since the interval limits submissions, not
    // improvements.
    Connection::Query stamp(db, "UPDATE players SET last_score_at = ?2 WHERE player_id = ?1");
    stamp.Bind(1, playerId).Bind(2, nowMs).Step();
  }
  transaction.Commit();
  return {true, 0};
}

BoardView SqliteStore::ReadBoard(const std::string& playerId, const std::string& board, const std::string& dayBoard,
                                 const std::string& weekBoard, int limit) {
  Lease lease(*this);
  Connection& db = *lease;
  // One read transaction: the board and the player's own figures come from the same moment.
  db.Exec("BEGIN");
  // Ends the read transaction on every way out, errors included; nothing was written, so COMMIT
  // serves as well as a rollback. Being declared before the queries, it is destroyed after them,
  // when their statements are already reset. Errors are swallowed because a destructor must not
  // throw.
  struct Rollback {
    Connection& db;
    ~Rollback() {
      try {
        db.Exec("COMMIT");
      } catch (const StoreError&) {
      }
    }
  } end{db};
  BoardView view;
  {
    // Equal values are listed by lower `seq`: 50 with seq 7 stands above 50 with seq 9. A player
    // without a display name still appears, with an empty optional.
    Connection::Query top(db,
                          "SELECT p.display_name, s.value FROM scores s JOIN players p ON p.player_id = s.player_id "
                          "WHERE s.board = ?1 ORDER BY s.value DESC, s.seq LIMIT ?2");
    top.Bind(1, board).Bind(2, int64_t{limit});
    while (top.Step()) view.entries.push_back({top.OptionalText(0), static_cast<int>(top.Int(1))});
  }
  {
    Connection::Query me(db, "SELECT display_name FROM players WHERE player_id = ?1");
    if (me.Bind(1, playerId).Step()) view.displayName = me.OptionalText(0);
  }
  Connection::Query mine(db, "SELECT board, value FROM scores WHERE player_id = ?1 AND board IN (?2, ?3)");
  mine.Bind(1, playerId).Bind(2, dayBoard).Bind(3, weekBoard);
  while (mine.Step()) {
    const int value = static_cast<int>(mine.Int(1));
    // Two separate tests, so one row fills both figures if the boards share a name. A board
    // without a score for the player leaves its figure untouched.
    if (mine.Text(0) == dayBoard) view.daily = value;
    if (mine.Text(0) == weekBoard) view.weekly = value;
  }
  return view;
}

void SqliteStore::AddStreamEvent(const std::string& playerId, const std::string& name, const std::string& argument,
                                 int64_t nowMs) {
  std::lock_guard lock(writerMutex_);
  // No id is given, so SQLite assigns one itself.
  Connection::Query insert(*writer_,
                           "INSERT INTO stream_events (player_id, name, argument, at) VALUES (?1, ?2, ?3, ?4)");
  insert.Bind(1, playerId).Bind(2, name).Bind(3, argument).Bind(4, nowMs).Step();
}

}  // namespace lumo::server
