#include "gui/app/AboutDialog.h"

#include "gui/app/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Product = "R-526";
const QString Version = "1.03";
const QString ReleaseDate = " 2010-07-18";
const QString Year = " 2010";
const QString Crlf = "\r\n";
} // namespace

QString AboutDialog::AboutText(bool chinese) {
    return "  " + Product + " " + UiText(1275, chinese) + Crlf +   //
           "   " + UiText(1276, chinese) + Version + Crlf + Crlf + //
           "   " + UiText(1277, chinese) + ReleaseDate + Crlf +    //
           "   " + UiText(1278, chinese) + Year + Crlf +           //
           "   " + UiText(1279, chinese);
}

AboutDialog::AboutDialog(bool chinese, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowIcon(ProgramIcon());
    setWindowTitle(UiText(1058, chinese) + " " + Product);

    LblAbout = new QLabel(this);
    LblAbout->setObjectName("LblAbout");
    LblAbout->setText(AboutText(chinese));
    LblAbout->setTextFormat(Qt::PlainText);

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    cmdClose = new QPushButton(QString::fromUtf8("确定(&O)"), this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(LblAbout, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
}
