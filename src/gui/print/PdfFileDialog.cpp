/*
 * Shows the PDF save dialog or, when tests have queued answers, hands back the oldest queued
 * answer without showing anything. Every call, answered or shown, is counted and records its
 * proposed path in a function-local static that the test hooks read back. The answer queue is a
 * second static: setNextPath and setNextCancel fill it, each call takes one answer, and
 * clearAnswers empties it.
 */
#include "gui/print/PdfFileDialog.h"

#include "gui/app/UiText.h"

#include <QFileDialog>
#include <QFileInfo>

namespace r526::gui {

namespace {

struct Shown {
    int count = 0;
    QString proposedPath;
};

Shown& last() {
    static Shown shown;
    return shown;
}

} // namespace

std::deque<std::optional<QString>>& PdfFileDialog::answers() {
    static std::deque<std::optional<QString>> queued;
    return queued;
}

std::optional<QString> PdfFileDialog::getSavePath(QWidget* parent, const QString& proposedPath,
                                                  Language language) {
    // Counted before the queue is checked, so shownCount includes calls answered from the queue.
    ++last().count;
    last().proposedPath = proposedPath;
    if (!answers().empty()) {
        std::optional<QString> answer = answers().front();
        answers().pop_front();
        return answer;
    }
    QFileDialog dialog(parent, uiText(Text::PrintSavePdfTitle, language));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(uiText(Text::PrintPdfFilter, language));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The proposed path is split: its folder opens the dialog and its file name is preselected, so
    // /home/u/a.pdf opens /home/u with a.pdf filled in.
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // Cancel and an accepted dialog with no file both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void PdfFileDialog::setNextPath(const QString& path) {
    answers().push_back(path);
}
void PdfFileDialog::setNextCancel() {
    answers().push_back(std::nullopt);
}
void PdfFileDialog::clearAnswers() {
    answers().clear();
}
int PdfFileDialog::shownCount() {
    return last().count;
}
QString PdfFileDialog::lastProposedPath() {
    return last().proposedPath;
}

} // namespace r526::gui
