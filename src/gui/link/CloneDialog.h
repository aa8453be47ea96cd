#pragma once

#include "core/app/AppState.h"
#include "core/app/SafeWriteSettings.h"
#include "core/link/CloneEngine.h"
#include "core/link/JobListener.h"
#include "platform/TransferRunner.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace r526::gui {

// The clone dialog: a read from the radio into the image, or a write of the image to the radio,
// in the direction state.cloneDirection names. It shows the direction, a Begin and a Cancel
// button, the progress, and a hidden diagnostics display (its button appears with a middle-button
// press on Begin while Ctrl and Alt are held) that logs every byte exchanged.
// Both run as a transfer job of a TransferRunner with one radio, the dialog answering its questions.
// A read is one clone session of 47 blocks; its image is also kept in the backup folder.
// A write is a safe write: a backup read of the radio, the write, and a verify read, as the
// safe-write settings choose; the dialog names the running step, shows the whole job's percentage,
// and on a failure, a cancel or a verify mismatch says how far the radio was changed and where its
// backup is kept. A radio that the backup read finds set to another band than the image's is only
// written when the user says so.
// The transfers run on timers and port events on this thread, so the dialog answers at every
// moment and Cancel ends a transfer at once.
class CloneDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int HeightTwips = 2280;    // with the diagnostics box hidden
    static constexpr int LogHeightTwips = 3600; // the diagnostics box
    static constexpr int WidthTwips = 5400;
    static constexpr int ProgressBlocks = 47;

    // Given the image a completed read brought (all 128 blocks: those that did not travel keep what
    // the program's image held when the dialog opened). The program makes it its image through the
    // undo history; a comparison only looks at it.
    using ReadCompleted = std::function<void(const r526::DataImage& read)>;

    CloneDialog(r526::AppState& state, ReadCompleted onReadCompleted, QWidget* parent = nullptr);
    ~CloneDialog() override;

    // The Program > Read / Write command after the other windows are closed and the pending edit
    // is committed: sets the state's clone direction and shows the dialog modally.
    static void run(r526::AppState& state, r526::CloneDirection direction, QWidget* parent,
                    ReadCompleted onReadCompleted, const r526::SafeWriteSettings& safeWrite = {});
    // Writes the given image (a backup being restored) instead of the program's own.
    static void runWrite(r526::AppState& state, const r526::DataImage& image, QWidget* parent,
                         const r526::SafeWriteSettings& safeWrite = {});

    // Backup before write, verify after write and the backup limits; all on by default.
    void setSafeWrite(const r526::SafeWriteSettings& safeWrite) { safeWrite_ = safeWrite; }
    // The image a write sends; the program's image when none is set.
    void setImageToWrite(const r526::DataImage& image) { imageToWrite_ = image; }
    // Where reads and safe writes keep their backups (the user's backup folder by default).
    void setBackupFolder(const QString& folder) { backupFolder_ = folder; }
    QString backupFolder() const { return backupFolder_; }

    bool diagnosticsOn() const { return diagnosticsOn_; }
    // The transfer job once begun (a read, or a safe write), or nullptr.
    const platform::QtTransferJob* job() const { return runner_.job(0); }
    // The clone session that runs or ran last, once begun.
    const r526::CloneEngine& engine() const;

    // What the window does on start-up and for its buttons.
    void loadState();
    void begin();
    void cancel();
    void beginButtonPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void toggleDiagnostics();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void buildWidgets();
    bool reading() const { return state_.cloneDirection == r526::CloneDirection::Read; }

    // What the transfer job reports.
    void phaseChanged(r526::JobPhase phase);
    void progressChanged(r526::JobPhase phase, int phasePercent, int jobPercent);
    void logAppended(const QString& text);
    void retryOrCancelAsked(const r526::JobReport& report);
    void bandChangeAsked(const r526::JobReport& report);
    void jobFinished(const r526::JobReport& report);
    void showPercent(int percent);
    QString stepText(r526::JobPhase phase) const;

    r526::AppState& state_;
    ReadCompleted onReadCompleted_;
    QLabel* phaseLabel_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* beginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* diagnosticsButton_ = nullptr;
    QPlainTextEdit* diagnosticsLog_ = nullptr;
    QWidget* logArea_ = nullptr; // the diagnostics log and the margin below it
    bool diagnosticsOn_ = false;
    r526::SafeWriteSettings safeWrite_;
    std::optional<r526::DataImage> imageToWrite_;
    QString backupFolder_;
    platform::TransferRunner runner_;
    bool jobAsked_ = false; // the job ended by Cancel answered at a failure question
    bool closing_ = false;  // done() is cancelling the job
};

} // namespace r526::gui
