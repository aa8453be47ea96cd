#pragma once

#include <QString>

#include <deque>
#include <optional>

class QWidget;

namespace r526::gui {

// The open and save file dialogs of the file commands. Like MessageBox, tests answer them
// ahead: a queued answer (a path, or nothing for Cancel) is taken instead of showing the dialog.
class FileDialogs {
  public:
    static const QString DataFileFilter; // "CPX Data Files (*.dat)"; filters are separated by ";;"

    // An existing file to open, or nothing when cancelled; the dialog starts in `folder` when given.
    static std::optional<QString> getOpenPath(QWidget* parent, const QString& filter = DataFileFilter,
                                              const QString& folder = QString());
    // A file to save, proposing `proposedName`; asks before overwriting; the dialog adds
    // `defaultSuffix` (when given) to a name typed without one.
    static std::optional<QString> getSavePath(QWidget* parent, const QString& proposedName,
                                              const QString& filter = DataFileFilter,
                                              const QString& defaultSuffix = QString());

    // Test hooks.
    static void setNextPath(const QString& path);
    static void setNextCancel();
    static void clearAnswers();
    // Forgets the queued answers and what was shown (count included).
    static void reset();
    static int shownCount();
    static QString lastProposedName();
    static bool lastWasSave();
    static QString lastFilter();
    static QString lastFolder();

  private:
    static std::deque<std::optional<QString>>& answers();
};

} // namespace r526::gui
