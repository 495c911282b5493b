#include "data/startup.h"

#include <filesystem>

#include "data/database.h"
#include "data/draw_state.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/program_folder.h"
#include "platform/settings/settings.h"

namespace ssq {

void RunUpdater(bool fromMenu) {
  std::filesystem::path file = std::filesystem::path(ProgramFolder()) / AppSettings().updaterFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  desktop().startProgram(file.string(), fromMenu ? "/SilentCheck2 /NoIcon " : "/SilentCheck  /NoIcon");
}

void StartUp(const std::function<void()>& showMainWindow) {
  TipsOnce once;
  // Said first, since a database refusal may then blame a password the file could not give.
  if (const std::string& problem = AppSettingsProblem(); !problem.empty()) ShowTip(problem);
  RunUpdater(false);
  OpenConnection();
  LoadMaxKjqh();
  if (showMainWindow) showMainWindow();
}

}  // namespace ssq
