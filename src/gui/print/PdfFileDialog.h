#pragma once

#include "core/text/Language.h"

#include <QString>

#include <deque>
#include <optional>

class QWidget;

namespace r526::gui {

// The save dialog for a PDF copy of the report. Like MessageBox, tests answer it ahead: a queued
// answer (a path, or nothing for Cancel) is taken instead of showing the dialog.
class PdfFileDialog {
  public:
    // A PDF file to write, proposing `proposedPath`; asks before overwriting; adds ".pdf" to a
    // name typed without it. Nothing when cancelled.
    static std::optional<QString> getSavePath(QWidget* parent, const QString& proposedPath,
                                              Language language);

    // Test hooks.
    static void setNextPath(const QString& path);
    static void setNextCancel();
    static void clearAnswers();
    static int shownCount();
    static QString lastProposedPath();

  private:
    static std::deque<std::optional<QString>>& answers();
};

} // namespace r526::gui
