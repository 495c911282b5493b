/*
 * Makes Qt's built-in texts and formats Chinese and fits Qt's own file dialog to them.
 * InstallQtChinese sets the default locale to Chinese and installs a translator that answers from
 * a small table first and otherwise from Qt's qtbase_zh_CN catalogue; RemoveQtChinese undoes both.
 * ShowFileListInChinese puts a proxy in front of the dialog's file model so size and date cells
 * follow the default locale. It sizes the size, type and date columns from sample texts and
 * attaches a one-shot filter that widens the dialog on its first Show. The dialog's name filters
 * must be set before the call, since the type column is sized from them.
 */
#include "ui/qt_chinese.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <cstring>

namespace ssq {

namespace {

// A text Qt asks for that its Chinese translation does not hold.
struct SuppliedText {
  // Matched against Qt's translation context with strcmp, together with source, the English text
  // Qt asks for.
  const char* context;
  const char* source;
  const char* chinese;
};

// The file type Qt's file dialogs give a folder and a drive.
constexpr SuppliedText kSupplied[] = {
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
};

// Qt's Chinese translation with the texts it lacks supplied.
class QtChineseTranslator : public QTranslator {
 public:
  // Parented to whatever is passed; InstallQtChinese passes the application, which then owns it.
  explicit QtChineseTranslator(QObject* parent) : QTranslator(parent) {}
  bool loadQtTranslation() {
    // Fails when the catalogue file is absent from Qt's translations folder; the caller then
    // discards this translator.
    return qt_.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    // The table wins over the catalogue; a null context or source skips it, and disambiguation and
    // n are ignored for supplied texts.
    for (const SuppliedText& t : kSupplied)
      if (context && sourceText && std::strcmp(context, t.context) == 0 &&
          std::strcmp(sourceText, t.source) == 0)
        return QString::fromUtf8(t.chinese);
    return qt_.translate(context, sourceText, disambiguation, n);
  }
  // This object loads no file itself (qt_ holds the data), so it reports non-empty to keep
  // installTranslator from refusing it.
  bool isEmpty() const override { return false; }

 private:
  // Never installed on its own; used only through translate.
  QTranslator qt_;
};

// The file list with sizes and dates written in the default locale.
class DefaultLocaleFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Column numbers of the file model's Size and Date Modified columns; column 2 is Type.
  static constexpr int kSize = 1, kDate = 3;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    // Only the displayed text of these two columns is replaced; other roles, columns, or a source
    // that is not a file model pass through unchanged.
    if (!files || role != Qt::DisplayRole || (index.column() != kSize && index.column() != kDate))
      return QIdentityProxyModel::data(index, role);
    // The file model answers only for its own indexes, so the proxy index is mapped first.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDate) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders get an empty size cell.
    return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
  }
};

// The widest of texts in view's font, with room for the cell's margins, and never narrower than the
// column's header.
int columnWidth(QTreeView* view, int column, const QStringList& texts) {
  const QFontMetrics metrics(view->font());
  int width = view->header()->sectionSizeHint(column);
  for (const QString& t : texts)
    width = std::max(width, metrics.horizontalAdvance(t) + 3 * metrics.averageCharWidth());
  return width;
}

// The types the dialog can list: a folder and the files its name filters take.
QStringList listedTypes(const QFileDialog& dialog) {
  // Translated through the same call Qt uses, so it matches the Folder text the list shows.
  QStringList types{QCoreApplication::translate("QAbstractFileIconProvider", "Folder")};
  const QMimeDatabase mimes;
  // Captures the extension after "*.": "Excel (*.xls)" gives xls, while "*.*" gives nothing
  // because \w does not match a dot.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
  for (const QString& filter : dialog.nameFilters())
    for (const QRegularExpressionMatch& m : pattern.globalMatch(filter))
      types << mimes.mimeTypeForFile("x." + m.captured(1), QMimeDatabase::MatchExtension).comment();
  return types;
}

// Widens its dialog, as it shows, until the file list holds all its columns.
class WidenToColumns : public QObject {
 public:
  // Parented to the dialog, so it goes with the dialog even if the dialog never shows.
  WidenToColumns(QFileDialog& dialog, QTreeView* view) : QObject(&dialog), view_(view) {
    dialog.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = static_cast<QWidget*>(watched);
      // Room for a vertical scroll bar is counted in case the list needs one.
      int needed = view_->verticalScrollBar()->sizeHint().width();
      for (int c = 0; c < view_->header()->count(); ++c) needed += view_->header()->sectionSize(c);
      const int missing = needed - view_->viewport()->width();
      // Only widens, never narrows, and leaves the height alone.
      if (missing > 0) dialog->resize(dialog->width() + missing, dialog->height());
      // One shot: later shows of the dialog are left as they are.
      dialog->removeEventFilter(this);
      deleteLater();
    }
    // The Show event is never consumed.
    return false;
  }

 private:
  QTreeView* view_;
};

}  // namespace

QTranslator* InstallQtChinese() {
  // Set first and kept even if loading fails, so formats are Chinese either way.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QtChineseTranslator(QCoreApplication::instance());
  if (translator->loadQtTranslation() && QCoreApplication::installTranslator(translator)) return translator;
  // Not installed, so nothing refers to it.
  delete translator;
  return nullptr;
}

void RemoveQtChinese(QTranslator* translator) {
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  // Runs whether or not a translator was installed.
  QLocale::setDefault(QLocale::system());
}

void ShowFileListInChinese(QFileDialog& dialog) {
  // Owned by the dialog; must be set before the dialog shows.
  dialog.setProxyModel(new DefaultLocaleFileList(&dialog));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  // Without the list view only the proxy applies: no column sizing and no widening.
  if (!view) return;
  const QLocale locale;
  QHeaderView* header = view->header();
  header->resizeSection(DefaultLocaleFileList::kSize, columnWidth(view, DefaultLocaleFileList::kSize,
                                                                  {locale.formattedDataSize(1023),
                                                                   locale.formattedDataSize(1023LL << 30)}));
  // Column 2 is the type column.
  header->resizeSection(2, columnWidth(view, 2, listedTypes(dialog)));
  // Sample date whose short format sets the date column's width.
  const QDateTime widest(QDate(2088, 12, 28), QTime(23, 58));
  header->resizeSection(
      DefaultLocaleFileList::kDate,
      columnWidth(view, DefaultLocaleFileList::kDate, {locale.toString(widest, QLocale::ShortFormat)}));
  // Owned by the dialog; it removes and deletes itself on the first Show.
  new WidenToColumns(dialog, view);
}

}  // namespace ssq
