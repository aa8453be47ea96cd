/*
 * Builds a non-modal about window that deletes itself when closed. Its label joins table texts in
 * the language given at construction with fixed product, version and date strings. aboutText is
 * static, so the same text can be built without opening a window.
 */
#include "gui/app/AboutDialog.h"

#include "core/text/ProgramNames.h"
#include "gui/app/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

namespace {
const QString Product = uiString(ModelName);
const QString Version = "1.03";
const QString ReleaseDate = " 2010-07-18";
const QString Year = " 2010";
const QString Crlf = "\r\n";
} // namespace

// ReleaseDate and Year carry their own leading space, and the English "Version " ends with one, so
// the pieces are joined without extra separators.
QString AboutDialog::aboutText(Language language) {
    return "  " + Product + " " + uiText(TextId::AboutSoftware, language) + Crlf +  //
           "   " + uiText(TextId::AboutVersion, language) + Version + Crlf + Crlf + //
           "   " + uiText(TextId::AboutReleased, language) + ReleaseDate + Crlf +   //
           "   " + uiText(TextId::AboutCopyright, language) + Year + Crlf +         //
           "   " + uiText(TextId::AboutRights, language);
}

AboutDialog::AboutDialog(Language language, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowIcon(programIcon());
    setWindowTitle(uiText(TextId::ToolAbout, language) + " " + Product);

    aboutLabel_ = new QLabel(this);
    aboutLabel_->setObjectName("LblAbout");
    aboutLabel_->setText(aboutText(language));
    // Plain text, so the label shows the characters exactly as given rather than reading them as
    // markup.
    aboutLabel_->setTextFormat(Qt::PlainText);

    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    closeButton_ = new QPushButton(QString::fromUtf8("确定(&O)"), this);
    closeButton_->setObjectName("cmdClose");
    closeButton_->setDefault(true);
    // Because WA_DeleteOnClose is set, closing the dialog here also frees it.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // A stretch factor of 1 gives the text all the spare width, keeping the icon at its own size.
    top->addWidget(aboutLabel_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

} // namespace r526::gui
