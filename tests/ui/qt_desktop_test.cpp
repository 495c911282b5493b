#include "ui/qt_desktop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/grid_export.h"
#include "data/database.h"
#include "data/draw_state.h"
#include "support/draw_generator.h"
#include "support/file_bytes.h"
#include "support/grid_fill.h"
#include "support/temp_database.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/program_start.h"

namespace ssq {
namespace {

// Runs act on the modal window of type W once it shows, as a user answers a box or a dialog. An answer
// still pending when scope goes (its box never showed) is dropped with it.
template <class W>
void answerNext(QObject* scope, std::function<void(W*)> act, int tries = 1000) {
  QTimer::singleShot(0, scope, [scope, act = std::move(act), tries] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w && w->isVisible()) return act(w);
    if (tries > 0) return answerNext<W>(scope, act, tries - 1);
    ADD_FAILURE() << "no " << W::staticMetaObject.className() << " showed";
  });
}

// The texts of a box's buttons, in alphabetical order, joined by "|".
std::string buttonTexts(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  texts.sort();
  return texts.join('|').toStdString();
}

// Presses the button the user reads as text, Escape, or the window's close button; "reject" ends the box
// without a button, as the system may.
void press(QMessageBox* box, const QString& how) {
  if (how == "Escape") return QTest::keyClick(box, Qt::Key_Escape);
  if (how == "close") {
    box->close();
    return;
  }
  if (how == "reject") return static_cast<QDialog*>(box)->done(-1);
  for (QAbstractButton* b : box->buttons())
    if (b->text() == how) return b->click();
  ADD_FAILURE() << "no button " << how.toStdString();
  box->close();
}

// Qt's file dialog keeps its history in the user's settings: the tests keep theirs in a folder of their
// own.
class DialogSettingsAside {
 public:
  DialogSettingsAside() { setPath(QString::fromStdString(folder_.path().string())); }
  ~DialogSettingsAside() { setPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }

 private:
  static void setPath(const QString& path) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
  }
  testing::TempFolder folder_{"qt-settings"};
};

// The real Qt desktop installed for the test's lifetime.
class QtDesktopInstalled {
 public:
  QtDesktopInstalled() : previous_(setDesktop(&qt)) {}
  ~QtDesktopInstalled() { setDesktop(previous_); }
  QtDesktop qt;

 private:
  Desktop* previous_;
};

// Each button gives its own answer and reads Chinese whatever the desktop's language, also without Qt's
// translation. Escape, the close button and a box ended without a button give the answer that changes
// nothing: OK on a box with OK alone, otherwise Cancel, or No on a question without Cancel.
TEST(QtDesktopBox, EachButtonAnswersForItselfInChinese) {
  const std::string ok = "确定", okCancel = "取消|确定", yesNo = "否|是", yesNoCancel = "取消|否|是";
  struct Case {
    MsgButtons buttons;
    QString press;
    MsgResult answer;
    std::string texts;
  } cases[] = {
      {MsgButtons::Ok, "确定", MsgResult::Ok, ok},
      {MsgButtons::Ok, "Escape", MsgResult::Ok, ok},
      {MsgButtons::Ok, "close", MsgResult::Ok, ok},
      {MsgButtons::Ok, "reject", MsgResult::Ok, ok},
      {MsgButtons::OkCancel, "确定", MsgResult::Ok, okCancel},
      {MsgButtons::OkCancel, "取消", MsgResult::Cancel, okCancel},
      {MsgButtons::OkCancel, "Escape", MsgResult::Cancel, okCancel},
      {MsgButtons::OkCancel, "close", MsgResult::Cancel, okCancel},
      {MsgButtons::OkCancel, "reject", MsgResult::Cancel, okCancel},
      {MsgButtons::YesNo, "是", MsgResult::Yes, yesNo},
      {MsgButtons::YesNo, "否", MsgResult::No, yesNo},
      {MsgButtons::YesNo, "Escape", MsgResult::No, yesNo},
      {MsgButtons::YesNo, "close", MsgResult::No, yesNo},
      {MsgButtons::YesNo, "reject", MsgResult::No, yesNo},
      {MsgButtons::YesNoCancel, "是", MsgResult::Yes, yesNoCancel},
      {MsgButtons::YesNoCancel, "否", MsgResult::No, yesNoCancel},
      {MsgButtons::YesNoCancel, "取消", MsgResult::Cancel, yesNoCancel},
      {MsgButtons::YesNoCancel, "Escape", MsgResult::Cancel, yesNoCancel},
      {MsgButtons::YesNoCancel, "close", MsgResult::Cancel, yesNoCancel},
      {MsgButtons::YesNoCancel, "reject", MsgResult::Cancel, yesNoCancel},
  };
  QtDesktop qt;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press.toStdString() + " on a box of " + c.texts);
    std::string shown, title, text;
    QObject answers;
    answerNext<QMessageBox>(&answers, [&](QMessageBox* box) {
      shown = buttonTexts(box);
      title = box->windowTitle().toStdString();
      text = box->text().toStdString();
      press(box, c.press);
    });
    EXPECT_EQ(qt.messageBox("您确定要退出软件吗？", " 退出软件", MsgIcon::None, c.buttons), c.answer);
    EXPECT_EQ(shown, c.texts);
    EXPECT_EQ(title, " 退出软件");
    EXPECT_EQ(text, "您确定要退出软件吗？");
  }
  QObject answers;
  answerNext<QMessageBox>(&answers, [&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Kavmora") << "an untitled box bears the program's name";
    press(box, "确定");
  });
  qt.messageBox("x", "", MsgIcon::Information, MsgButtons::Ok);
}

// The exit question on the real box: 取消 keeps the program running, 确定 closes it.
TEST(QtDesktopBox, TheExitQuestionKeepsTheProgramOnCancel) {
  testing::TempDatabase db;
  QtDesktopInstalled installed;
  QPointer<frmMain> w = new frmMain;
  w->show();
  for (const QString answer : {"取消", "确定"}) {
    SCOPED_TRACE(answer.toStdString());
    ASSERT_FALSE(w.isNull()) << "the window is gone";
    std::string asked, buttons;
    QObject answers;
    answerNext<QMessageBox>(&answers, [&](QMessageBox* box) {
      asked = box->text().toStdString();
      buttons = buttonTexts(box);
      press(box, answer);
    });
    EXPECT_EQ(w->close(), answer == "确定");
    EXPECT_EQ(asked, " 您确定要退出软件吗？");
    EXPECT_EQ(buttons, "取消|确定");
    EXPECT_EQ(Conn().isOpen(), answer == "取消");
  }
  delete w;
}

// Qt's own texts come from its Chinese translation, whatever the desktop's language.
TEST(QtChinese, TranslatesQtsOwnTexts) {
  ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << "none installed yet";
  QTranslator* translator = InstallQtChinese();
  ASSERT_NE(translator, nullptr) << "qtbase_zh_CN.qm is missing: scripts/install-deps.sh installs it";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "另存为");
  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items << a->text().section('\t', 0, 0).remove(QRegularExpression("\\(&.\\)|&"));
  EXPECT_EQ(items.mid(0, 5), (QStringList{"撤消", "重做", "剪切", "复制", "粘贴"}));
  // What Qt's translation lacks is supplied, and Qt's own formats are Chinese.
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            "文件夹");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), "驱动器");
  EXPECT_EQ(QLocale().formattedDataSize(100), "100 字节");
  EXPECT_EQ(QLocale().toString(QDateTime(QDate(2026, 12, 14), QTime(1, 56, 51)), QLocale::ShortFormat),
            "2026/12/14 01:56");
  RemoveQtChinese(translator);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            "Folder");
  EXPECT_EQ(QLocale(), QLocale::system());
}

// What a file dialog shows of a listed file or folder: its size, type and date as the list reads them.
struct ListedEntry {
  QString size, type, date;
};

// The texts of the dialog's file list, by name, once the list has read the size, type and date of every
// name in names; empty when it has not within a few seconds.
std::map<QString, ListedEntry> listedEntries(QFileDialog* dialog, const QStringList& names) {
  auto* view = dialog->findChild<QTreeView*>("treeView");
  if (!view) return {};
  for (int wait = 0; wait < 100; ++wait) {
    std::map<QString, ListedEntry> listed;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
      auto cell = [&](int column) { return model->index(row, column, view->rootIndex()).data().toString(); };
      listed[cell(0)] = {cell(1), cell(2), cell(3)};
    }
    const bool complete = std::all_of(names.begin(), names.end(), [&](const QString& name) {
      return listed.count(name) && !listed[name].type.isEmpty() && !listed[name].date.isEmpty();
    });
    if (complete) return listed;
    QTest::qWait(50);
  }
  return {};
}

// Every text of the dialog a user reads apart from file names and paths: labels, buttons and their tips,
// the list's header and its sizes, types and dates, and the file types to choose.
QStringList dialogTexts(QFileDialog* dialog, const std::map<QString, ListedEntry>& listed) {
  QStringList texts{dialog->windowTitle()};
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    texts << button->text() << button->toolTip();
  auto* view = dialog->findChild<QTreeView*>("treeView");
  for (int c = 0; c < view->header()->count(); ++c)
    texts << view->model()->headerData(c, Qt::Horizontal).toString();
  for (const auto& [name, entry] : listed) texts << entry.size << entry.type << entry.date;
  if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
    for (int i = 0; i < types->count(); ++i) texts << types->itemText(i);
  return texts;
}

// The English words among texts: runs of two or more Latin letters, but for the program's own name of
// its files' type and their extension.
QStringList englishWords(const QStringList& texts) {
  static const QRegularExpression word("[A-Za-z]{2,}");
  QStringList words;
  for (const QString& text : texts)
    for (const QRegularExpressionMatch& m : word.globalMatch(text))
      if (m.captured() != "Excel" && m.captured() != "xls") words << m.captured() + " in \"" + text + "\"";
  return words;
}

// Under any locale (the suite runs this under C and others too), the save and the open dialog read
// Chinese: a folder's type 文件夹, a file's type in Chinese, its size in 字节 and its date in the Chinese
// form. The dialog opens wide enough that every column of its list holds its widest text and its header.
TEST(QtDesktopDialog, FileDialogsReadChineseInAnyLocale) {
  DialogSettingsAside aside;
  testing::TempFolder tmp{"qt-chinese-dialog"};
  const QString folder = QString::fromStdString(tmp.path().string());
  ASSERT_TRUE(QDir(folder).mkdir("走势图"));
  {
    QFile file(folder + "/走势.xls");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(100, 'x')), 100);
    ASSERT_TRUE(file.flush());  // before the time is set, which a later write would move
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(1, 56, 51)),
                                 QFileDevice::FileModificationTime));
  }
  QTranslator* translator = InstallQtChinese();  // as the program runs
  ASSERT_NE(translator, nullptr);
  QtDesktop qt;
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    std::map<QString, ListedEntry> listed;
    QStringList english;
    std::vector<std::string> cut;
    QObject answers;
    answerNext<QFileDialog>(&answers, [&](QFileDialog* dialog) {
      listed = listedEntries(dialog, {"走势图", "走势.xls"});
      english = englishWords(dialogTexts(dialog, listed));
      auto* view = dialog->findChild<QTreeView*>("treeView");
      QHeaderView* header = view->header();
      int total = 0;
      for (int c = 0; c < header->count(); ++c) {
        const int needed =
            std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (header->sectionSize(c) < needed)
          cut.push_back(header->model()->headerData(c, Qt::Horizontal).toString().toStdString());
        total += header->sectionSize(c);
      }
      if (total > view->viewport()->width()) cut.push_back("the list is wider than its view");
      dialog->reject();
    });
    EXPECT_EQ(qt.fileDialog(save, "", "Excel (*.xls)|*.xls", tmp.path().string()), "");
    ASSERT_EQ(listed.size(), 2u) << "the list showed the folder and the file";
    EXPECT_EQ(listed["走势图"].type.toStdString(), "文件夹");
    EXPECT_EQ(listed["走势图"].size.toStdString(), "");
    EXPECT_EQ(listed["走势.xls"].size.toStdString(), "100 字节");
    EXPECT_EQ(listed["走势.xls"].date.toStdString(), "2026/12/14 01:56");
    EXPECT_TRUE(listed["走势.xls"].type.contains(QRegularExpression("\\p{Han}")))
        << listed["走势.xls"].type.toStdString();
    EXPECT_EQ(english.join("; ").toStdString(), "");
    EXPECT_EQ(cut, std::vector<std::string>{}) << "columns cut";
  }
  RemoveQtChinese(translator);
}

// The program's start as main() runs it: with the database closed and the newest issue unread, it
// installs Qt's Chinese texts and formats and the given desktop, runs the start-up and shows the main
// window with the newest stored issue.
TEST(QtChineseStartUp, StartsAsTheProgramDoes) {
  testing::TempDatabase db;
  const std::vector<testing::Draw> draws = testing::GenerateDraws(30, 5);
  testing::InsertDraws(draws);
  Conn().close();
  MaxKjqh.clear();
  ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << "none installed yet";
  RecordingDesktop desk;
  RecordingDesktop before;  // installed until the start installs desk
  const StartedProgram started = StartProgram(desk);
  EXPECT_EQ(setDesktop(&before), &desk) << "the start installs the desktop it is given";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
            "文件夹");
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
  EXPECT_NE(started.translator, nullptr);
  EXPECT_TRUE(Conn().isOpen());
  EXPECT_EQ(MaxKjqh, std::to_string(draws.back().kjqh));
  ASSERT_NE(started.window, nullptr);
  EXPECT_TRUE(started.window->isVisible());
  EXPECT_EQ(started.window->statusText(1).toStdString(), "最新:" + std::to_string(draws.back().kjqh));
  EXPECT_EQ(desk.texts(), std::vector<std::string>{});
  delete started.window;
  RemoveQtChinese(started.translator);
}

// The save dialog has a Chinese title where the caller gives none, and leaves the question about an
// existing file to the program, which asks about the name it completes.
TEST(QtDesktopDialog, SaveDialogIsTitledInChineseAndAsksNothingItself) {
  DialogSettingsAside aside;
  testing::TempFolder tmp{"qt-dialog"};
  const std::string existing = (tmp.path() / "trend.xls").string();
  std::ofstream(existing) << "old";
  QtDesktop qt;
  std::string title;
  std::vector<std::string> asked;
  QObject answers;
  answerNext<QFileDialog>(&answers, [&](QFileDialog* dialog) {
    title = dialog->windowTitle().toStdString();
    dialog->selectFile(QString::fromStdString(existing));
    // A question of the dialog's own would show inside accept().
    QTimer::singleShot(0, &answers, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked.push_back(box->text().toStdString());
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();  // lets it end
        box->close();
      }
    });
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own button
  });
  EXPECT_EQ(qt.fileDialog(true, "", "*.xls|*.xls", tmp.path().string()), existing);
  QApplication::processEvents();
  EXPECT_EQ(title, "另存为");
  EXPECT_EQ(asked, std::vector<std::string>{});

  answerNext<QFileDialog>(&answers, [&](QFileDialog* dialog) {
    title = dialog->windowTitle().toStdString();
    dialog->reject();
  });
  EXPECT_EQ(qt.fileDialog(true, "请选择公式文件", "*.dmgs|*.dmgs", tmp.path().string()), "");
  EXPECT_EQ(title, "请选择公式文件") << "a caller's title is kept";
}

// The export through the real dialog and boxes: "trend" typed next to an existing trend.xls asks in
// Chinese; 否 keeps the old file byte for byte and says so, 是 replaces it.
TEST(QtDesktopDialog, AnExportOverAnExistingFileAsksFirst) {
  DialogSettingsAside aside;
  testing::TempFolder tmp{"qt-export"};
  const std::string path = (tmp.path() / "trend.xls").string();
  const std::string old = "nineteen bytes old.";
  std::ofstream(path, std::ios::binary) << old;
  Grid grid;
  const testing::Rows rows = {{"公式编号", "出现次数"}, {"Q1B2", "12"}};
  testing::FillGrid(grid, rows);
  QTranslator* translator = InstallQtChinese();  // as the program runs
  QtDesktopInstalled installed;
  for (const QString answer : {"否", "是"}) {
    SCOPED_TRACE(answer.toStdString());
    std::string question, questionButtons, told;
    QObject answers;
    answerNext<QFileDialog>(&answers, [&](QFileDialog* dialog) {
      dialog->setDirectory(QString::fromStdString(tmp.path().string()));
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText("trend");
      answerNext<QMessageBox>(&answers, [&](QMessageBox* box) {
        question = box->text().toStdString();
        questionButtons = buttonTexts(box);
        answerNext<QMessageBox>(&answers, [&](QMessageBox* tip) {
          told = tip->text().toStdString();
          press(tip, "确定");
        });
        press(box, answer);
      });
      static_cast<QDialog*>(dialog)->accept();  // the dialog's own button
    });
    EXPECT_EQ(ExportGridAsXls(grid), answer == "是");
    EXPECT_EQ(question, "文件已经存在：" + path + "\n要替换它吗？");
    EXPECT_EQ(questionButtons, "否|是");
    if (answer == "否") {
      EXPECT_EQ(told, "没有保存，原有的文件保持不变：" + path);
      EXPECT_EQ(testing::FileBytes(path), old);
    } else {
      EXPECT_EQ(told, "保存成功！");
      EXPECT_EQ(testing::FileBytes(path).substr(0, 4), "\xD0\xCF\x11\xE0") << "a workbook now";
    }
  }
  RemoveQtChinese(translator);
}

}  // namespace
}  // namespace ssq
