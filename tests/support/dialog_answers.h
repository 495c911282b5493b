#pragma once
// Answers to the modal dialogs a window's run opens first (ui_tests only).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "ui/kill_settings_dialog.h"
#include "ui/window_registry.h"

namespace ssq::testing {

// Answers the kill learning settings dialog when it shows: confirm or leave.
inline void answerKillSettings(bool confirm) {
  QTimer::singleShot(0, [confirm] {
    frmSHAMAxuexi* dlg = findWindow<frmSHAMAxuexi>();
    ASSERT_NE(dlg, nullptr);
    (confirm ? dlg->Command1 : dlg->Command2)->click();
  });
}

}  // namespace ssq::testing
