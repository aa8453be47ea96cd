#pragma once

#include "core/app/AppState.h"
#include "core/link/CloneEngine.h"
#include "core/link/CloneListener.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace r526::platform {
class QtCloneDriver;
}

namespace r526::gui {

// The clone dialog: a read from the radio into the image, or a write of the image to the radio,
// in the direction state.cloneDirection names. It shows the direction, a Begin and a Cancel
// button, the progress of the 47 blocks, and a hidden diagnostics display (its button appears
// with a middle-button press on Begin while Ctrl and Alt are held) that logs every byte exchanged.
// The transfer itself is the clone engine, driven by timers and port events on this thread, so
// the dialog answers at every moment and Cancel ends a transfer at once.
class CloneDialog : public QDialog, private r526::CloneListener {
    Q_OBJECT
  public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int HeightTwips = 2280;    // with the diagnostics box hidden
    static constexpr int LogHeightTwips = 3600; // the diagnostics box
    static constexpr int WidthTwips = 5400;
    static constexpr int ProgressBlocks = 47;

    // Called after a completed read has replaced the image (blocks copied, band taken from the
    // image): the main window refreshes its views and its title.
    using ReadCompleted = std::function<void()>;

    CloneDialog(r526::AppState& state, ReadCompleted onReadCompleted, QWidget* parent = nullptr);
    ~CloneDialog() override;

    // The Program > Read / Write command after the other windows are closed and the pending edit
    // is committed: sets CloneDirection (0 read, 1 write) and shows the dialog modally.
    static void run(r526::AppState& state, int direction, QWidget* parent, ReadCompleted onReadCompleted);

    bool diagnosticsOn() const { return diagnosticsOn_; }
    // The transfer behind the dialog (its state, its diagnostics log).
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
    // r526::CloneListener: what the transfer reports.
    void progressChanged(int blocks) override;
    void beginEnabledChanged(bool enabled) override;
    void logAppended(std::string_view text) override;
    void showDiagnosticLog(std::string_view log) override;
    void retryOrCancelAsked() override;
    void transferCompleted() override;
    void portOpenFailed(std::string_view reason) override;
    void transferEnded(r526::CloneOutcome outcome, bool closeWindow) override;

    void buildWidgets();

    r526::AppState& state_;
    ReadCompleted onReadCompleted_;
    QLabel* percentLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* beginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* diagnosticsButton_ = nullptr;
    QPlainTextEdit* diagnosticsLog_ = nullptr;
    QWidget* logArea_ = nullptr; // the diagnostics log and the margin below it
    bool diagnosticsOn_ = false;
    std::unique_ptr<platform::QtCloneDriver> driver_;
};

} // namespace r526::gui
