#include "data/database.h"

#include <filesystem>
#include <set>
#include <vector>

#include "data/database_file_check.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
#include "platform/text/ascii.h"
#include "platform/text/vb.h"

namespace ssq {

Connection& Conn() {
  static Connection c;
  return c;
}

int OpenRecordset(const std::string& sql, std::string& errMsg, Recordset& rs) {
  return OpenRecordset(sql, errMsg, rs, {});
}

int OpenRecordset(const std::string& sql, std::string& errMsg, Recordset& rs, const Params& params) {
  Recordset result;
  bool rows = false;
  std::string err;
  if (!Conn().execute(Trim(sql), params, result, rows, err)) {
    errMsg = err;
    return 0;
  }
  if (rows) rs = std::move(result);
  return 1;
}

int ExecuteSql(const std::string& sql, std::string& errMsg, const Params& params) {
  Recordset ignored;
  return OpenRecordset(sql, errMsg, ignored, params);
}

bool QueryOrTip(const std::string& sql, Recordset& rs, const Params& params) {
  std::string err;
  if (OpenRecordset(sql, err, rs, params) == 1) return true;
  ShowTip(err);
  return false;
}

bool ExecuteOrTip(const std::string& sql, const Params& params) {
  std::string err;
  if (ExecuteSql(sql, err, params) == 1) return true;
  ShowTip(err);
  return false;
}

bool BeganOrTip(const Transaction& t) {
  if (!t.ok()) ShowTip(t.error());
  return t.ok();
}

bool CommitOrTip(Transaction& t) {
  std::string err;
  if (t.commit(err)) return true;
  ShowTip(err);
  return false;
}

bool RollbackLeftTransaction() {
  return Conn().rollbackUnowned();
}

bool TableExists(const std::string& name) {
  bool plain = !name.empty();
  for (unsigned char c : name)
    if (!AsciiAlnum(c) && c != '_') plain = false;
  if (!plain) return false;
  Recordset rs;
  std::string err;
  // One row at most: the probe costs the same however long the table is.
  if (OpenRecordset("Select 1 from " + name + " limit 1", err, rs) == 1) return true;
  if (err.find(name) == std::string::npos) ShowTip(err);
  return false;
}

std::string DatabasePath() {
  return ProgramFolder() + "/data/ssq.db";
}

namespace {

// The tables and views every database of this program holds from the start (BMHZ comes later).
const char* const kRequiredObjects[] = {"cphm",     "cpjc", "vqs",    "trate",     "xxjl",   "tDs",
                                        "tSrecord", "gsjs", "hsort",  "hm1107568", "o_sale", "jiangeTongji",
                                        "hezitj",   "rtoc", "cphmjc", "cpInfo",    "vcphm",  "xxjlmin"};

// The required objects the open connection lacks. False when the schema cannot be read.
bool findMissingObjects(std::vector<std::string>& missing, std::string& err) {
  Recordset rs;
  if (OpenRecordset("select lower(name) from sqlite_master where type in ('table','view')", err, rs) != 1)
    return false;
  std::set<std::string> present;  // names are case-insensitive
  for (; !rs.eof(); rs.moveNext()) present.insert(rs[0].toString());
  for (const char* name : kRequiredObjects) {
    if (!present.count(AsciiLower(name))) missing.emplace_back(name);
  }
  return true;
}

// The refusal of a database that SQLite could not open or read through.
std::string faultMessage(const std::string& configured) {
  const std::string path = ShownDatabasePath(configured);
  const std::string& cause = Conn().faultCause();
  switch (Conn().fault()) {
    case Connection::Fault::NotADatabase: {
      // The key tried is the default when the settings gave none; that is what to name then.
      const std::string setting = std::string("[") + kDatabaseSection + "] 的 " + kPasswordKey;
      std::string which;
      switch (SettingUseOf(kDatabaseSection, kPasswordKey)) {
        case SettingUse::Read:
          which = "或者设置文件 " + SettingsPath() + " 中 " + setting + " 与它的密码不符";
          break;
        case SettingUse::Absent:
          which = "或者它的密码不是默认密码：设置文件没有给出密码，用的是默认密码";
          break;
        case SettingUse::FileUnread:
          which = "或者它的密码不是默认密码：设置文件没有读取，" + setting + " 用的是默认值";
          break;
        case SettingUse::ValueUnusable:
          which = "或者它的密码不是默认密码：设置文件中 " + setting + " 的值无法使用，用的是默认值";
          break;
      }
      return "数据库文件无法打开：" + path + "\n它不是本软件的数据库，" + which + "。";
    }
    case Connection::Fault::Damaged:
      return "数据库文件已损坏：" + path + "\n它被截断了，或者有部分内容损坏。" + kReplaceDatabase;
    case Connection::Fault::ReadWrite:
      return "数据库文件读写出错：" + path + "\n" + cause +
             "。请腾出磁盘空间或检查磁盘，然后重新启动本软件。";
    default:
      return "数据库文件无法打开：" + path + "\n" + cause + "。";
  }
}

// Closing a refused read-write connection copies the log beside the file into it, so a file with a log
// is read through on a read-only connection first, and then opened for writing without reading it again.
enum class Pass { ReadOnly, ReadWrite, ReadWriteAfterReadOnly };

// Opens the database and checks that it reads through and holds what this program needs; otherwise
// shows why and leaves the connection closed. A read-only refusal names a log that is not the file's.
bool openAndCheck(const std::string& path, const std::string& key, Pass pass) {
  std::string err;
  const bool readOnly = pass == Pass::ReadOnly;
  const bool opened = readOnly ? Conn().openReadOnly(path, key, err) : Conn().open(path, key, err);
  if (!opened || (pass != Pass::ReadWriteAfterReadOnly && !Conn().quickCheck(err))) {
    const std::string refusal = faultMessage(path);
    Conn().close();
    ShowTip(readOnly && OpensWithoutItsLog(path, key) ? ForeignLogMessage(path) : refusal);
    return false;
  }
  std::vector<std::string> missing;
  if (!findMissingObjects(missing, err)) {
    Conn().close();
    ShowTip(err);
    return false;
  }
  if (!missing.empty()) {
    Conn().close();
    ShowTip("数据库文件缺少本软件需要的表：" + Join(missing, ", ") + "\n" + ShownDatabasePath(path) +
            " 不是本软件的数据库。" + kReplaceDatabase);
    return false;
  }
  return true;
}

}  // namespace

void OpenConnection() {
  const std::string path = DatabasePath();
  const std::string problem = DatabaseFileProblem(path);
  if (!problem.empty()) {
    ShowTip(problem);
    return;
  }
  const std::string& key = AppSettings().dbPassword;
  // A refused start leaves the file and its log as they were.
  const bool withLog = !LogBeside(path).empty();
  if (withLog && !openAndCheck(path, key, Pass::ReadOnly)) return;
  openAndCheck(path, key, withLog ? Pass::ReadWriteAfterReadOnly : Pass::ReadWrite);
}

}  // namespace ssq
