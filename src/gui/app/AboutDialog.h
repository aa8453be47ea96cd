#pragma once

#include "core/text/Language.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace r526::gui {

// The about box: product, version and release date in the language of the moment it opens.
// Shown not modal; it is released when closed.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(Language language, QWidget* parent = nullptr);

    // The about text as built, with CR LF line ends.
    static QString aboutText(Language language);

  private:
    QLabel* aboutLabel_;
    QPushButton* closeButton_;
};

} // namespace r526::gui
