#include "support/second_copy.h"

#include <sqlite3.h>

#include <stdexcept>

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
  if (committer_.joinable()) committer_.join();
  if (conn_.inTransaction()) rollback();
  if (first_) first_->setBusyTimeout(Connection::kBusyTimeoutMs);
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
  return tries < 10000 ? 1 : 0;  // never hangs a test
}

void SecondCopy::commitOnceWaitedOn(Connection& first) {
  first_ = &first;
  sqlite3_busy_handler(first.handle(), &SecondCopy::onBusy, this);
  committer_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return waited_ || closing_; });
    std::string err;
    if (waited_) conn_.executeScript("COMMIT", err);
  });
}

bool SecondCopy::waitedOn() {
  std::lock_guard lock(mutex_);
  return waited_;
}

}  // namespace ssq::testing
