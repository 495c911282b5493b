#pragma once
// The one shared connection and the one road to it.
#include <string>

#include "platform/db/connection.h"

namespace ssq {

// The shared connection of the process.
Connection& Conn();

// Runs one trimmed SQL text. Returns 1 on success: a query replaces rs with all its rows, a command
// leaves rs as it was. Returns 0 on failure with the database's message in errMsg; rs is untouched.
// Values from users, files or web pages go in params, bound to the ? marks.
int OpenRecordset(const std::string& sql, std::string& errMsg, Recordset& rs);
int OpenRecordset(const std::string& sql, std::string& errMsg, Recordset& rs, const Params& params);
// The same, showing the database's message with ShowTip when it fails.
bool QueryOrTip(const std::string& sql, Recordset& rs, const Params& params = {});
bool ExecuteOrTip(const std::string& sql, const Params& params = {});

// True when the transaction began; otherwise shows the database's reason (locked when
// another copy of the program kept the write lock past the busy timeout).
bool BeganOrTip(const Transaction& t);
// Commits the transaction, showing the database's message when that fails (it then rolls back).
bool CommitOrTip(Transaction& t);

// A command whose rows, if any, are not wanted.
int ExecuteSql(const std::string& sql, std::string& errMsg, const Params& params = {});

// True when a query of the table runs (it reads one row at most); a failure naming the table is silent,
// any other shows.
// The name is checked to be a plain identifier before it reaches the SQL.
bool TableExists(const std::string& name);

// Rolls back a transaction that a failed action left open on Conn, so its half-written rows go; true
// when there was one. A transaction that a running action still owns stays.
bool RollbackLeftTransaction();

// The path of the supplied database below the program folder.
std::string DatabasePath();
// Opens Conn on the database with the password of the settings. An empty file, a file that is not a
// database under that password or one that lacks a table of this program is refused with a message
// and left as it was; any other failure shows the database's message. Conn stays closed after a refusal.
void OpenConnection();

}  // namespace ssq
