/*
 * Shows Qt's open and save file dialogs, unless a test has queued an answer. Every call first
 * records what it would show in one static record: the call count, the proposed name, whether it
 * was a save dialog, the filter and the start folder. The test hooks read that record back. Queued
 * answers are used first in, first out, one per call, and a queued empty answer acts as Cancel.
 */
#include "gui/files/FileDialogs.h"

#include <QFileDialog>

namespace r526::gui {

namespace {
// The record of the latest dialog call; count grows on every call, queued or shown, and only reset
// sets it back to zero.
struct Shown {
    int count = 0;
    QString proposedName;
    bool save = false;
    QString filter;
    QString folder;
};
// A function-local static, so the record is built on first use and shared by every call.
Shown& last() {
    static Shown shown;
    return shown;
}

// Cancel, or an accepted dialog with no selected file, gives nothing; otherwise the first selected
// path is returned.
std::optional<QString> run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

// A single filter with no ";;", so it splits into one name filter.
const QString FileDialogs::DataFileFilter = "CPX Data Files (*.dat)";

std::deque<std::optional<QString>>& FileDialogs::answers() {
    static std::deque<std::optional<QString>> queued;
    return queued;
}

std::optional<QString> FileDialogs::getOpenPath(QWidget* parent, const QString& filter,
                                                const QString& folder) {
    Shown& shown = last();
    ++shown.count;
    shown.proposedName.clear();
    shown.save = false;
    shown.filter = filter;
    shown.folder = folder;
    // A queued answer is returned before any dialog is built, so no window appears; the record
    // above has already been updated.
    if (!answers().empty()) {
        std::optional<QString> answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QFileDialog dialog(parent, QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filter string is split on ";;", so "A (*.a);;B (*.b)" becomes two name filters.
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    return run(dialog);
}

std::optional<QString> FileDialogs::getSavePath(QWidget* parent, const QString& proposedName,
                                                const QString& filter, const QString& defaultSuffix) {
    Shown& shown = last();
    ++shown.count;
    shown.proposedName = proposedName;
    shown.save = true;
    shown.filter = filter;
    // The save dialog takes no start folder, so the folder is cleared and lastFolder cannot report
    // an earlier open call's folder.
    shown.folder.clear();
    if (!answers().empty()) {
        std::optional<QString> answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    return run(dialog);
}

void FileDialogs::setNextPath(const QString& path) {
    answers().push_back(path);
}
void FileDialogs::setNextCancel() {
    answers().push_back(std::nullopt);
}
void FileDialogs::clearAnswers() {
    answers().clear();
}
// Also replaces the record with a fresh one, so shownCount returns to zero.
void FileDialogs::reset() {
    clearAnswers();
    last() = Shown{};
}
int FileDialogs::shownCount() {
    return last().count;
}
QString FileDialogs::lastProposedName() {
    return last().proposedName;
}
bool FileDialogs::lastWasSave() {
    return last().save;
}
QString FileDialogs::lastFilter() {
    return last().filter;
}

QString FileDialogs::lastFolder() {
    return last().folder;
}

} // namespace r526::gui
