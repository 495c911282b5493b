#pragma once
// The boxed progress line the long runs show while they work: a caption, "已完成:" and the value.
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace ssq {

struct ProgressFrame {
  QFrame* frame = nullptr;    // frmMsg, hidden until a run shows it
  QLabel* caption = nullptr;  // the window's own "正在...中......." text
  QLabel* done = nullptr;     // "已完成:"
  QLabel* value = nullptr;    // LBLmsg
};

ProgressFrame BuildProgressFrame(QWidget* parent, const QString& caption);

}  // namespace ssq
