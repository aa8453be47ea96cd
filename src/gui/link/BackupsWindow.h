#pragma once

#include "core/text/Language.h"

#include "core/files/BackupStore.h"
#include "core/image/DataImage.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace r526::gui {

// The radio backups window: the backups in the backup folder, newest first, with their date, band,
// channels in use, file size and the port or device they came from; a click on a heading sorts by
// that column. Open loads the chosen backup as a data file (and closes the window once it is
// open), Write to Radio writes its image through the safe write, Delete (the button or the Delete
// key) removes it after asking. The list is read anew whenever the window is shown and after every
// command; the chosen backup stays chosen, and after a delete the one that takes its place is.
class BackupsWindow : public QDialog {
    Q_OBJECT
  public:
    // Loads a backup as the program's data file; true when it was opened.
    using OpenBackup = std::function<bool(const QString& path)>;
    // Writes a backup's image to the radio.
    using WriteBackup = std::function<void(const r526::DataImage& image)>;

    BackupsWindow(const QString& folder, Language language, OpenBackup openBackup, WriteBackup writeBackup,
                  QWidget* parent = nullptr);

    // Reads the folder again, keeping the choice (at first, the first backup in the list).
    void refresh();
    const std::vector<r526::BackupEntry>& backups() const { return backups_; }
    // The selected backup's file, or an empty text.
    QString selectedPath() const;
    // Selects the backup shown in this row of the list (as sorted).
    void select(int row);

    void openSelected();
    void writeSelected();
    void deleteSelected();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildWidgets();
    void applyCaptions();
    void updateButtons();

    QString folder_;
    Language language_;
    OpenBackup openBackup_;
    WriteBackup writeBackup_;
    std::vector<r526::BackupEntry> backups_;
    QLabel* folderLabel_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
