#pragma once
// A connection to the encrypted database file.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ssq {

using Params = std::vector<Value>;

class Connection {
 public:
  static constexpr int kBusyTimeoutMs = 5000;

  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing file with its key; never creates one and writes nothing while opening. False with
  // the reason in errMsg. From then on a write stores nothing once the path, every link on it followed
  // anew, no longer leads to the file opened (a backup moved onto it or onto a link on the way, a link
  // pointed elsewhere, the file moved away or deleted), or while that file has a second name (a hard
  // link): its reason says so and asks for a restart. Reads go on. Every connection syncs each commit to
  // the disk before it counts as done (synchronous=FULL).
  bool open(const std::string& path, const std::string& key, std::string& errMsg);
  // Opens an existing file with its key for reading only. Closing it never copies the log beside the
  // file into the file, as closing a read-write connection does.
  bool openReadOnly(const std::string& path, const std::string& key, std::string& errMsg);
  // What the last failed open or check met.
  enum class Fault { None, NotADatabase, Damaged, ReadWrite, Other };
  Fault fault() const { return fault_; }
  // Its cause in words (DatabaseErrorCause).
  const std::string& faultCause() const { return cause_; }
  // True when the last open failed because the file is not a database under that key.
  bool notADatabase() const { return fault_ == Fault::NotADatabase; }
  // Reads every page of the open database; false with the reason in errMsg when a page is damaged or
  // cannot be read (fault() tells which).
  bool quickCheck(std::string& errMsg);
  // Creates a new file in WAL mode (for building the supplied database and for tests).
  bool create(const std::string& path, const std::string& key, std::string& errMsg);
  // Closing the last connection to a file copies its log into it and deletes the log, also when the file
  // was replaced or moved meanwhile. A log beside it that is not this connection's own (another copy
  // started on the file now there), or that a copy in another process still uses, stays.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // How long a write waits for another connection's write lock before it fails as locked
  // (kBusyTimeoutMs from open on).
  void setBusyTimeout(int ms);

  // Runs one statement. A query fills rs and sets returnedRows; a command leaves rs alone.
  bool execute(const std::string& sql, const Params& params, Recordset& rs, bool& returnedRows,
               std::string& errMsg);
  // Runs a script of several statements (schema files).
  bool executeScript(const std::string& sql, std::string& errMsg);

  // True while a transaction (or a savepoint) is open.
  bool inTransaction() const;
  // Rolls back an open transaction that no live Transaction owns (one a failed action left behind);
  // true when there was one. A transaction of a scope still running is left to that scope.
  bool rollbackUnowned();

  sqlite3* handle() const { return db_; }

  // A file as the system knows it, whatever name leads to it.
  struct FileId {
    unsigned long long dev = 0, ino = 0;
    bool operator==(const FileId&) const = default;
  };

 private:
  bool openWith(const std::string& path, const std::string& key, int flags, std::string& errMsg);
  // The message of the last failure of a statement: its cause in words, or why a commit was refused.
  // saving: the statement writes, so nothing of the save was stored.
  std::string failure(bool saving) const;
  // The name SQLite opened the file by (links on the way followed then); its log lies beside it.
  std::string nameOfFile() const;
  // Notes which file and which log this connection holds, just after SQLite opened them.
  void noteOwnFiles();
  // Why a commit may not write now: the path leads elsewhere, or the file has a second name.
  enum class Refusal { None, Moved, SecondName };
  Refusal commitRefusal() const;
  bool ownLogAtItsName() const;
  static int refuseCommit(void* self);
  friend class Transaction;
  friend class Statement;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::optional<FileId> file_, wal_;
  Fault fault_ = Fault::None;
  std::string cause_;
  Refusal refusal_ = Refusal::None;
  int liveTransactions_ = 0;
};

// The refusal of a database file that has a second name on the disk (a hard link): each name would keep a
// log of its own, and copies working through the two names lose saves. shown names the file, real is
// where it lies (the name its copy is moved onto); done tells what became of it, first what to do before.
std::string SecondNameText(const std::string& shown, const std::string& real, const std::string& done,
                           const std::string& first);

// True while a connection of another process has the log index (the -shm file) open: each holds a read
// lock on one byte of it.
bool LogIndexInUse(const std::string& shm);

// One statement prepared once and run again with new parameters, for writing many rows.
class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Prepares one statement on the open connection; false with the reason in errMsg.
  bool prepare(Connection& c, const std::string& sql, std::string& errMsg);
  // Binds the parameters to the ? marks and runs the statement; rows it returns are dropped. False
  // with the reason in errMsg; the statement can run again afterwards.
  bool run(const Params& params, std::string& errMsg);

 private:
  Connection* conn_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

// A transaction (nestable): commit() keeps the changes, leaving without it rolls them back. The
// outermost one takes the write lock as it begins, so every read inside it sees what it will write
// over, and a second copy of the program waits its turn for the busy timeout. While the outermost is
// open it holds the boxes raised (BoxHold) and shows them once it ended: right after its COMMIT, or
// after its ROLLBACK.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  // A held box that fails to show throws from here, unless an exception is already on its way.
  ~Transaction() noexcept(false);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return ok_; }
  // The database's reason when it did not begin (the lock of another copy held past the busy timeout).
  const std::string& error() const { return error_; }
  // Keeps the changes; a failed COMMIT leaves them to the rollback of the destructor. Shows the held
  // boxes after a COMMIT that succeeded.
  bool commit(std::string& errMsg);

 private:
  Connection& c_;
  bool outermost_ = false;
  bool ok_ = false;
  bool done_ = false;
  std::string error_;
  std::optional<BoxHold> boxes_;
};

}  // namespace ssq
