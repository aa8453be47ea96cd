#pragma once

#include "core/app/AppState.h"
#include "core/image/DataImage.h"
#include "gui/app/UiText.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace r526 {
struct ImageComparison;
struct ShownImage;
} // namespace r526

namespace r526::gui {

class ImageHistory;

// Program > Compare: the open data beside another image (a data file, a radio backup, or what the
// radio holds, read without changing anything), each as the channel grid and the settings. The
// channels and settings that differ are highlighted (coloured and in bold) on both sides, and listed
// below in the words of `r526-cli diff` ("CH 3 RX Freq: 146.52000 -> 146.52500"), open data first.
// The open side follows every change of the open data. Not modal; one window at a time.
class ComparisonWindow : public QDialog {
    Q_OBJECT
  public:
    using ReadCompleted = std::function<void(const r526::DataImage& read)>;
    // Runs a read from the radio over `parent` and hands `done` the image when the read completed.
    using ReadFromRadio = std::function<void(QWidget* parent, const ReadCompleted& done)>;

    ComparisonWindow(r526::AppState& state, ImageHistory& history, ReadFromRadio readRadio,
                     QWidget* parent = nullptr);

    // Opens the window over parent, or brings the one already open to the front.
    static ComparisonWindow* showWindow(r526::AppState& state, ImageHistory& history, ReadFromRadio readRadio,
                                        QWidget* parent);

    // The buttons: a data file, a backup (a data file chosen in the backup folder), the radio.
    void chooseFile();
    void chooseBackup();
    void compareWithRadio();
    // Compares with the data file at `path`, named as a file or a backup; a file that cannot be
    // read is reported and leaves the window as it was. True when it was compared.
    bool compareWithFile(const QString& path, Text side = Text::ComparisonFileSide);

    // Relabels the window in the current language and compares again.
    void applyCaptions();
    // The differences as listed, one a line; empty before anything was chosen.
    QStringList differences() const { return differences_; }

  protected:
    // Coming back to the window shows the open data's file name as it is now (after a Save As).
    void changeEvent(QEvent* event) override;

  private:
    void buildWidgets();
    void compare();
    void showSide(QTableWidget* grid, QTableWidget* settings, const r526::ShownImage& shown,
                  const r526::ImageComparison* comparison);
    QString otherTitle() const;

    r526::AppState& state_;
    ReadFromRadio readRadio_;
    std::optional<r526::DataImage> other_;
    Text otherKind_ = Text::ComparisonNothingChosen;
    QString otherName_;
    QStringList differences_;

    QLabel* compareWithLabel_ = nullptr;
    QPushButton* fileButton_ = nullptr;
    QPushButton* backupButton_ = nullptr;
    QPushButton* radioButton_ = nullptr;
    QGroupBox* openBox_ = nullptr;
    QGroupBox* otherBox_ = nullptr;
    QTableWidget* openGrid_ = nullptr;
    QTableWidget* otherGrid_ = nullptr;
    QTableWidget* openSettings_ = nullptr;
    QTableWidget* otherSettings_ = nullptr;
    QLabel* differencesLabel_ = nullptr;
    QListWidget* differencesList_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
