#pragma once
// Every road a write takes on the shared connection: one statement, a prepared one, a script, a
// transaction.
#include <functional>
#include <string>

#include "data/database.h"

namespace ssq::testing {

struct WritePath {
  const char* name;
  std::function<bool(std::string& err)> write;  // stores one or two rows in rtoc; false with the reason
};

inline const WritePath kWritePaths[] = {
    {"statement",
     [](std::string& err) { return ExecuteSql("insert into rtoc(colvalue) values(?)", err, {2LL}) == 1; }},
    {"prepared statement",
     [](std::string& err) {
       Statement st;
       return st.prepare(Conn(), "insert into rtoc(colvalue) values(?)", err) && st.run({2LL}, err);
     }},
    {"script",
     [](std::string& err) {
       return Conn().executeScript(
           "insert into rtoc(colvalue) values(2); insert into rtoc(colvalue) values(3)", err);
     }},
    {"transaction",
     [](std::string& err) {
       Transaction t(Conn());
       return t.ok() && ExecuteSql("insert into rtoc(colvalue) values(2)", err) == 1 && t.commit(err);
     }},
};

}  // namespace ssq::testing
