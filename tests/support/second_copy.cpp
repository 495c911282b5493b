/*
 * Drives a second connection on the same file that holds SQLite's write lock the way another
 * process would, so tests can time its commits against the first connection. Plain writes go
 * through run and write, which throw on failure. A committer thread waits on wake_ under mutex_:
 * the first copy's busy handler sets waited_, and the destructor sets closing_. writeAfterCommitOf
 * hooks the first connection's WAL commits to slip in one write.
 */
#include "support/second_copy.h"

#include <sqlite3.h>

#include <stdexcept>
#include <thread>

#include "common/lunar.h"
#include "platform/settings/settings.h"

namespace ssq::testing {

SecondCopy::SecondCopy(const std::string& path) {
  std::string err;
  if (!conn_.open(path, Settings{}.dbPassword, err)) throw std::runtime_error("second copy: " + err);
}

SecondCopy::~SecondCopy() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  // Joined before the rollback below, so that a COMMIT from the committer thread cannot run on
  // conn_ at the same time.
  if (committer_.joinable()) committer_.join();
  if (conn_.inTransaction()) rollback();
  // Setting a busy timeout replaces the busy handler that points at this object, so the first
  // connection keeps working once this object is gone.
  if (first_) first_->setBusyTimeout(Connection::kBusyTimeoutMs);
  // Registering the autocheckpoint replaces the WAL hook, which also removes onCommitted if it
  // never fired.
  if (committing_ && committing_->handle()) sqlite3_wal_autocheckpoint(committing_->handle(), 1000);
}

void SecondCopy::run(const std::string& sql) {
  std::string err;
  if (!conn_.executeScript(sql, err)) throw std::runtime_error("second copy: " + err + " in: " + sql);
}

void SecondCopy::lockAndWrite(const std::string& sql) {
  run("BEGIN IMMEDIATE");
  run(sql);
}

void SecondCopy::write(const std::string& sql, const Params& params) {
  Recordset rs;
  bool rows = false;
  std::string err;
  if (!conn_.execute(sql, params, rs, rows, err)) throw std::runtime_error("second copy: " + err);
}

Value SecondCopy::read(const std::string& sql) {
  Recordset rs;
  bool rows = false;
  std::string err;
  if (!conn_.execute(sql, {}, rs, rows, err)) throw std::runtime_error("second copy: " + err);
  return rs.eof() ? Value() : rs[0];
}

void SecondCopy::lockAndWriteDraws(const std::vector<Draw>& draws, std::size_t first, std::size_t end) {
  run("BEGIN IMMEDIATE");
  for (std::size_t i = first; i < end; ++i) {
    const Draw& d = draws[i];
    // qid is index + 1 whatever first is, so draws[0] is qid 1.
    Params p{static_cast<long long>(i) + 1, d.kjqh, d.kjhm()};
    for (int r : d.reds) p.emplace_back(r);
    p.emplace_back(d.blue);
    p.emplace_back(d.date);
    p.emplace_back(d.week);
    p.emplace_back(LunarDayOfMonth(GetYlDate(d.date)));
    write(
        "insert into cphm(qid,kjqh,kjhm,a1,a2,a3,a4,a5,a6,a7,kjDate,kjWeek,nnDate) "
        "values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
        p);
  }
}

void SecondCopy::commit() {
  run("COMMIT");
}

void SecondCopy::rollback() {
  run("ROLLBACK");
}

int SecondCopy::onBusy(void* self, int tries) {
  auto* copy = static_cast<SecondCopy*>(self);
  {
    std::lock_guard lock(copy->mutex_);
    copy->waited_ = true;
  }
  copy->wake_.notify_all();
  sqlite3_sleep(1);
  // Each try sleeps at least 1 ms. After 10000 tries the handler returns 0, and the first copy's
  // statement gets SQLITE_BUSY.
  return tries < 10000 ? 1 : 0;  // never hangs a test
}

void SecondCopy::commitOnceWaitedOn(Connection& first) {
  first_ = &first;
  sqlite3_busy_handler(first.handle(), &SecondCopy::onBusy, this);
  committer_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return waited_ || closing_; });
    std::string err;
    // When woken by closing_ alone, nothing commits here and the destructor rolls the held lock
    // back.
    if (waited_) conn_.executeScript("COMMIT", err);
  });
}

bool SecondCopy::waitedOn() {
  std::lock_guard lock(mutex_);
  return waited_;
}

void SecondCopy::commitAfter(std::chrono::milliseconds delay) {
  committer_ = std::thread([this, delay] {
    std::unique_lock lock(mutex_);
    // This returns true only when closing_ was set within the delay, and then the commit is
    // skipped.
    if (wake_.wait_for(lock, delay, [this] { return closing_; })) return;
    std::string err;
    conn_.executeScript("COMMIT", err);
  });
}

void SecondCopy::writeAfterCommitOf(Connection& first, const std::string& sql) {
  committing_ = &first;
  afterCommit_ = sql;
  // Called once a commit is in and its write lock is free again (and not for a commit of no change).
  sqlite3_wal_hook(first.handle(), &SecondCopy::onCommitted, this);
}

int SecondCopy::onCommitted(void* self, sqlite3* db, const char*, int) {
  auto* copy = static_cast<SecondCopy*>(self);
  sqlite3_wal_autocheckpoint(db, 1000);  // once, then checkpoints as before
  std::string err;
  // Runs inside the first connection's commit, so that connection cannot write again before this
  // returns. On failure, any open transaction is rolled back and err is kept.
  if (!copy->conn_.executeScript("BEGIN IMMEDIATE;" + copy->afterCommit_ + ";COMMIT", err)) {
    std::string ignored;
    if (copy->conn_.inTransaction()) copy->conn_.executeScript("ROLLBACK", ignored);
  }
  copy->afterCommitError_ = err;
  return SQLITE_OK;
}

std::string SecondCopy::afterCommitError() {
  return afterCommitError_;
}

}  // namespace ssq::testing
