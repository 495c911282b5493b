#pragma once
// What a web update reports to the window that started it.
#include <functional>
#include <string>

namespace ssq {

enum class UpdateStatus {
  UpToDate,  // nothing to fetch; "…无需更新！" was shown
  Updated,   // rows were written; "共更新…" was shown
  Failed,    // ended by a failure, shown in a message; see UpdateResult::added for rows kept
  Stopped,   // the user stopped it; "…已停止，…" was shown; see UpdateResult::added for rows kept
};

struct UpdateResult {
  UpdateStatus status = UpdateStatus::Failed;
  int added = 0;  // rows written and kept
};

// Called before each web request with a line for a busy dialog, such as "正在读取第2页开奖数据…".
using UpdateProgress = std::function<void(const std::string&)>;

}  // namespace ssq
