#include "data/database.h"

#include <cctype>

#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"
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

bool TableExists(const std::string& name) {
  bool plain = !name.empty();
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') plain = false;
  if (!plain) return false;
  Recordset rs;
  std::string err;
  if (OpenRecordset("Select count(*) from " + name, err, rs) == 1) return true;
  if (err.find(name) == std::string::npos) ShowTip(err);
  return false;
}

std::string DatabasePath() {
  return ProgramFolder() + "/data/ssq.db";
}

void OpenConnection() {
  std::string err;
  if (!Conn().open(DatabasePath(), AppSettings().dbPassword, err)) ShowTip(err);
}

}  // namespace ssq
