#pragma once
#include <QTranslator>

class QFileDialog;

namespace ssq {

// Makes Qt's own texts and formats Chinese, whatever the desktop's language: installs Qt's Chinese
// translation of its own texts (dialogs, context menus, standard buttons) from Qt's translations folder,
// with the few texts it lacks supplied, and makes Qt's default locale Chinese (dates, sizes and file
// types in Qt's widgets). The program's own numbers never go through a locale. The installed translator,
// owned by the application; nullptr when Qt's translation is missing (no translator is installed then;
// the boxes' buttons are Chinese all the same).
QTranslator* InstallQtChinese();

// Undoes InstallQtChinese: removes and deletes translator (nullptr: none) and gives Qt back the system's
// locale.
void RemoveQtChinese(QTranslator* translator);

// Qt's file dialog, before it shows: sizes and dates in its file list in Qt's default locale (Qt writes
// them in the system's), and opening wide enough that no column of its file list is cut.
void ShowFileListInChinese(QFileDialog& dialog);

}  // namespace ssq
