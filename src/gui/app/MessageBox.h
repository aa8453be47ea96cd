#pragma once

#include "core/text/Language.h"

#include <QMessageBox>
#include <QString>

#include <deque>

namespace r526::gui {

// Every message box of the program goes through here, so that tests can answer them: a queued
// answer is taken instead of showing the box, and the last box's texts are kept for checks.
class MessageBox {
  public:
    static QMessageBox::StandardButton
    show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // The language of the standard buttons (OK, Cancel, Yes, No, Retry); set with the captions.
    static void setLanguage(Language language);
    static QString buttonText(QMessageBox::StandardButton button, Language language);

    // Test hooks: queue the answers of the next boxes; read what was shown.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    static void clearAnswers();
    // Forgets the queued answers and what was shown (count included).
    static void reset();
    static int shownCount();
    static QString lastTitle();
    static QString lastText();
    static QMessageBox::Icon lastIcon();
    static QMessageBox::StandardButtons lastButtons();
    static QMessageBox::StandardButton lastDefault();

  private:
    static std::deque<QMessageBox::StandardButton>& answers();
};

} // namespace r526::gui
