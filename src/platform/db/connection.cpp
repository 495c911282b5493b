#include "platform/db/connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "platform/file/links.h"
#include "platform/file/whole_file.h"
#include "platform/text/ascii.h"

namespace ssq {

namespace {

// Why the last call on db failed, in words.
std::string causeOf(sqlite3* db) {
  return DatabaseErrorCause(sqlite3_extended_errcode(db), sqlite3_system_errno(db), sqlite3_errmsg(db));
}

// The message of a failed statement: a save that was refused says that nothing of it was stored.
std::string statementFailure(const std::string& cause, bool saving) {
  return saving ? "数据库写入失败：" + cause + "。这次的修改没有保存。" : "数据库出错：" + cause + "。";
}

bool onlyBlanks(const char* p) {
  for (; *p; ++p)
    if (!AsciiSpace(*p) && *p != ';') return false;
  return true;
}

bool bindAll(sqlite3_stmt* st, const Params& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    int idx = static_cast<int>(i) + 1;
    const Value& v = params[i];
    int rc;
    if (v.isNull())
      rc = sqlite3_bind_null(st, idx);
    else if (v.isInteger())
      rc = sqlite3_bind_int64(st, idx, v.toInt());
    else if (v.isReal())
      rc = sqlite3_bind_double(st, idx, v.toDouble());
    else {
      const std::string& s = std::get<std::string>(v.raw());
      rc = sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

// Prepares exactly one statement; null with the reason in errMsg.
sqlite3_stmt* prepareOne(sqlite3* db, const std::string& sql, std::string& errMsg) {
  if (!db) {
    errMsg = "数据库连接未打开";
    return nullptr;
  }
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, &tail) != SQLITE_OK) {
    errMsg = statementFailure(causeOf(db), false);
    return nullptr;
  }
  if (!st) {
    errMsg = "空的 SQL 语句";
    return nullptr;
  }
  if (tail && !onlyBlanks(tail)) {
    sqlite3_finalize(st);
    errMsg = "一次只能执行一条 SQL 语句";
    return nullptr;
  }
  return st;
}

// Binds one value to every ? mark; false with the reason in errMsg.
bool bindChecked(sqlite3_stmt* st, const Params& params, std::string& errMsg) {
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st) || !bindAll(st, params)) {
    errMsg = "SQL 参数个数不符";
    return false;
  }
  return true;
}

Connection::Fault faultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return Connection::Fault::NotADatabase;
    case SQLITE_CORRUPT:
      return Connection::Fault::Damaged;
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return Connection::Fault::ReadWrite;
    default:
      return Connection::Fault::Other;
  }
}

// The file a name leads to now, every link on the way followed, and how many names it has.
struct FileNow {
  Connection::FileId id;
  unsigned long long names = 0;
};
std::optional<FileNow> fileAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileNow{{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)},
                 static_cast<unsigned long long>(st.st_nlink)};
}

// The file a name leads to now; none when it leads nowhere.
std::optional<Connection::FileId> identityOf(const std::string& path) {
  const auto now = fileAt(path);
  return now ? std::optional(now->id) : std::nullopt;
}

Value columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(st, i));
    case SQLITE_NULL:
      return Value();
    default: {
      auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return Value(std::string(p ? p : "", sqlite3_column_bytes(st, i)));
    }
  }
}

}  // namespace

std::string SecondNameText(const std::string& shown, const std::string& real, const std::string& done,
                           const std::string& first) {
  return "数据库文件在磁盘上还有另一个名字（硬链接）：" + shown +
         "\n两个名字是同一个文件，从两个名字运行的本软件各写各的日志，"
         "互相看不到对方保存的内容，保存会丢失。" +
         done + "请" + first + "先把它复制一份，再把这份副本移到 " + real +
         "，替换掉它，这样它就只有这一个名字了，然后重新启动本软件。";
}

bool LogIndexInUse(const std::string& shm) {
  const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 128;  // the byte every connection of SQLite's unix file system locks while it is open
  lock.l_len = 1;
  const bool used = fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
  ::close(fd);
  return used;
}

Connection::~Connection() {
  close();
}

void Connection::close() {
  if (!db_) return;
  // The last connection to close copies the log into the file it has open, then deletes the log by its
  // name. A log there that is not this connection's (the file was replaced and another copy started on
  // the new one), or one another copy still uses, stays.
  if (!ownLogAtItsName() || LogIndexInUse(nameOfFile() + "-shm")) {
    int keep = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  file_ = wal_ = std::nullopt;
}

std::string Connection::nameOfFile() const {
  const char* name = sqlite3_db_filename(db_, "main");
  return name ? name : "";
}

void Connection::noteOwnFiles() {
  // SQLite opens the file where the path led as it opened, and its log beside that. The file counts as
  // this connection's only when the path still leads where SQLite's own check finds the file it holds.
  const std::string name = nameOfFile();
  const auto before = identityOf(path_);
  int moved = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  const auto there = identityOf(name);
  file_ = !moved && before && before == there && identityOf(path_) == there ? there : std::nullopt;
  wal_ = identityOf(name + "-wal");
}

Connection::Refusal Connection::commitRefusal() const {
  const auto now = fileAt(path_);
  if (!file_ || !now || now->id != *file_) return Refusal::Moved;
  return now->names > 1 ? Refusal::SecondName : Refusal::None;
}

bool Connection::ownLogAtItsName() const {
  return wal_ && identityOf(nameOfFile() + "-wal") == wal_;
}

int Connection::refuseCommit(void* self) {
  auto* c = static_cast<Connection*>(self);
  c->refusal_ = c->commitRefusal();
  return c->refusal_ != Refusal::None;
}

bool Connection::openWith(const std::string& path, const std::string& key, int flags, std::string& errMsg) {
  close();
  fault_ = Fault::None;
  cause_.clear();
  sqlite3* db = nullptr;
  // Refuses the open: the fault, its cause in words, and the message that names the file.
  const auto refuse = [&](int code) {
    fault_ = faultOf(code);
    cause_ = db ? causeOf(db) : DatabaseErrorCause(code, 0, sqlite3_errstr(code));
    errMsg = "数据库文件无法打开：" + path + "\n" + cause_ + "。";
    if (db) sqlite3_close_v2(db);
    return false;
  };
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return refuse(rc);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!key.empty() && (rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()))) != SQLITE_OK)
    return refuse(rc);
  // Reading the schema proves the key; under a wrong one the file reads as no database (SQLITE_NOTADB).
  // Nothing here writes to the file: these pragmas only set up this connection.
  rc =
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;",
                   nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return refuse(rc);
  db_ = db;
  path_ = path;
  noteOwnFiles();
  // Every commit first checks that the path, its links followed now, still leads to the file open here:
  // otherwise its writes would go to a file the next start no longer reads. Nor may the file have a
  // second name: a copy working through it keeps a log of its own, and neither copy sees the other's.
  sqlite3_commit_hook(db, &refuseCommit, this);
  return true;
}

std::string Connection::failure(bool saving) const {
  if (sqlite3_extended_errcode(db_) != SQLITE_CONSTRAINT_COMMITHOOK)
    return statementFailure(causeOf(db_), saving);
  const PathReach reach = ReachOf(path_);
  if (refusal_ == Refusal::SecondName)
    return SecondNameText(reach.shown(), reach.target, "这次的修改没有保存。", "关闭本软件，");
  // Through a link: the link, and where it leads now.
  return "数据库文件已被替换、移走或删除：" + reach.shown() +
         "\n本软件打开的仍是原来的文件，这次的修改没有保存。请关闭本软件，然后重新启动。";
}

void Connection::setBusyTimeout(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

bool Connection::open(const std::string& path, const std::string& key, std::string& errMsg) {
  return openWith(path, key, SQLITE_OPEN_READWRITE, errMsg);
}

bool Connection::openReadOnly(const std::string& path, const std::string& key, std::string& errMsg) {
  return openWith(path, key, SQLITE_OPEN_READONLY, errMsg);
}

bool Connection::quickCheck(std::string& errMsg) {
  fault_ = Fault::None;
  cause_.clear();
  sqlite3_stmt* st = prepareOne(db_, "PRAGMA quick_check", errMsg);
  if (!st) {
    fault_ = db_ ? faultOf(sqlite3_extended_errcode(db_)) : Fault::Other;
    cause_ = db_ ? causeOf(db_) : errMsg;
    return false;
  }
  // One row "ok" when every page reads; otherwise rows that describe the damage.
  int rc = sqlite3_step(st);
  auto first = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : nullptr;
  bool ok = first && std::string(first) == "ok";
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    fault_ = faultOf(sqlite3_extended_errcode(db_));
    cause_ = causeOf(db_);
  } else if (!ok) {
    fault_ = Fault::Damaged;
    cause_ = DatabaseErrorCause(SQLITE_CORRUPT, 0, "");
  }
  if (!ok) errMsg = "数据库文件检查未通过：" + cause_ + "。";
  sqlite3_finalize(st);
  return ok;
}

bool Connection::create(const std::string& path, const std::string& key, std::string& errMsg) {
  if (!openWith(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, errMsg)) return false;
  // WAL mode is kept in the file, so every later open runs in it too.
  // A read after the switch opens the log and its index.
  if (!executeScript("PRAGMA journal_mode=WAL; SELECT count(*) FROM sqlite_master;", errMsg)) {
    close();
    return false;
  }
  noteOwnFiles();
  return true;
}

bool Connection::execute(const std::string& sql, const Params& params, Recordset& rs, bool& returnedRows,
                         std::string& errMsg) {
  returnedRows = false;
  sqlite3_stmt* st = prepareOne(db_, sql, errMsg);
  if (!st) return false;
  if (!bindChecked(st, params, errMsg)) {
    sqlite3_finalize(st);
    return false;
  }
  const bool saving = !sqlite3_stmt_readonly(st);
  int columns = sqlite3_column_count(st);
  std::vector<std::vector<Value>> rows;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<Value> row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i) row.push_back(columnValue(st, i));
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    errMsg = failure(saving);
    sqlite3_finalize(st);
    return false;
  }
  if (columns > 0) {
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i) names.emplace_back(sqlite3_column_name(st, i));
    rs = Recordset(std::move(names), std::move(rows));
    returnedRows = true;
  }
  sqlite3_finalize(st);
  return true;
}

bool Connection::executeScript(const std::string& sql, std::string& errMsg) {
  if (!db_) {
    errMsg = "数据库连接未打开";
    return false;
  }
  // Scripts write: schemas, and the beginning and end of transactions.
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    errMsg = failure(true);
    return false;
  }
  return true;
}

bool Connection::inTransaction() const {
  return db_ && !sqlite3_get_autocommit(db_);
}

bool Connection::rollbackUnowned() {
  if (liveTransactions_ > 0 || !inTransaction()) return false;
  std::string err;
  executeScript("ROLLBACK", err);
  return true;
}

Statement::~Statement() {
  if (st_) sqlite3_finalize(st_);
}

bool Statement::prepare(Connection& c, const std::string& sql, std::string& errMsg) {
  if (st_) sqlite3_finalize(st_);
  conn_ = &c;
  st_ = prepareOne(c.handle(), sql, errMsg);
  return st_ != nullptr;
}

bool Statement::run(const Params& params, std::string& errMsg) {
  if (!st_) {
    errMsg = "SQL 语句未准备";
    return false;
  }
  // Every run leaves the statement reset, and binding checks that each mark gets a new value.
  if (!bindChecked(st_, params, errMsg)) return false;
  int rc;
  while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) errMsg = conn_->failure(!sqlite3_stmt_readonly(st_));
  sqlite3_reset(st_);
  return rc == SQLITE_DONE;
}

Transaction::Transaction(Connection& c) : c_(c) {
  // Inside a transaction the lock is already decided, so only a savepoint nests.
  outermost_ = !c_.inTransaction();
  ok_ = c_.executeScript(outermost_ ? "BEGIN IMMEDIATE" : "SAVEPOINT tx", error_);
  if (!ok_) return;
  ++c_.liveTransactions_;
  if (outermost_) boxes_.emplace();
}

Transaction::~Transaction() noexcept(false) {
  if (ok_ && !done_) {
    std::string err;
    c_.executeScript(outermost_ ? "ROLLBACK" : "ROLLBACK TO tx; RELEASE tx", err);
  }
  if (ok_) --c_.liveTransactions_;
  // A failing box must not stop an unwinding that is already under way.
  if (boxes_) boxes_->end(std::uncaught_exceptions() == 0);
}

bool Transaction::commit(std::string& errMsg) {
  if (!ok_) {
    errMsg = error_;
    return false;
  }
  if (!c_.executeScript(outermost_ ? "COMMIT" : "RELEASE tx", errMsg))
    return false;  // the destructor rolls back
  done_ = true;
  if (boxes_) boxes_->end(true);
  return true;
}

}  // namespace ssq
