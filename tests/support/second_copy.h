#pragma once
// A second copy of the program on the same database file: a connection of its own that takes SQLite's
// write lock for real, as another process does.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/db/connection.h"
#include "support/draw_generator.h"

namespace ssq::testing {

class SecondCopy {
 public:
  // Opens the file with the default password; throws when it cannot.
  explicit SecondCopy(const std::string& path);
  // Rolls back whatever it still holds and gives the first copy its busy timeout back.
  ~SecondCopy();
  SecondCopy(const SecondCopy&) = delete;
  SecondCopy& operator=(const SecondCopy&) = delete;

  // Takes the write lock (BEGIN IMMEDIATE) and runs the script under it; throws on failure.
  void lockAndWrite(const std::string& sql);
  // Runs one more statement under the held lock; throws on failure.
  void write(const std::string& sql, const Params& params);
  // The first value of the query's first row as this copy reads it (an empty Value for no row); throws
  // on failure.
  Value read(const std::string& sql);
  // Takes the write lock and stores draws[first] up to draws[end] (qid: index + 1) as the draw update
  // stores them; the lock stays held. Throws on failure.
  void lockAndWriteDraws(const std::vector<Draw>& draws, std::size_t first, std::size_t end);
  void commit();
  void rollback();
  // Commits from a thread of its own once the first copy's connection waits for the lock, so that
  // copy's write goes on as soon as the lock is free. Without such a wait the lock stays held.
  void commitOnceWaitedOn(Connection& first);
  // True once the first copy waited for the lock after commitOnceWaitedOn.
  bool waitedOn();
  // Commits from a thread of its own after the delay, whatever the first copy does: that copy's own
  // busy timeout has to carry it over the wait.
  void commitAfter(std::chrono::milliseconds delay);
  // Takes the write lock, runs the script and commits right after the first copy's next commit that
  // writes something, before that copy can write again (afterCommitError tells how it went).
  void writeAfterCommitOf(Connection& first, const std::string& sql);
  // The error of that write; empty once it went in.
  std::string afterCommitError();

 private:
  static int onBusy(void* self, int tries);
  static int onCommitted(void* self, sqlite3* db, const char* name, int pages);
  void run(const std::string& sql);

  Connection conn_;
  Connection* first_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool waited_ = false;
  bool closing_ = false;
  std::thread committer_;
  Connection* committing_ = nullptr;  // whose next commit writeAfterCommitOf waits for
  std::string afterCommit_;
  std::string afterCommitError_ = "not written yet";
};

}  // namespace ssq::testing
