#pragma once

#include "core/text/Language.h"

#include "core/app/AppState.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace r526::gui {

// The language dialog: English or Chinese for the whole interface. OK takes the choice (and
// reports a change, so the windows built in the old language can be closed); Cancel keeps the
// language it found when it opened.
class LanguageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LanguageDialog(r526::AppState& state, QWidget* parent = nullptr);

  signals:
    // Emitted by OK when the language differs from the one at opening, before the dialog closes.
    void languageChanged();

  private:
    void loadState();
    void confirm();
    void cancel();

    r526::AppState& state_;
    Language startMode_ = Language::English;
    QComboBox* languageBox_;
    QLabel* languageLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
};

} // namespace r526::gui
