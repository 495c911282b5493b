#pragma once
// The progress window of a web update: the line the update reports, and 取消, which asks the update to
// stop, as the window's close button does.
#include <QString>
#include <functional>

#include "update/update_result.h"

class QWidget;

namespace ssq {

// Runs update with its progress window over parent, modal to it, captioned title and showing line until
// the update reports another. The window goes when the run ends, however it ends.
void RunWithUpdateProgress(QWidget* parent, const QString& title, const QString& line,
                           const std::function<void(const UpdateProgress&)>& update);

// Whether the user asked the innermost open progress window to stop: the one of the update that runs
// now, also when it was started while another update let events run.
bool UpdateStopRequested();

}  // namespace ssq
