#include "gui/app/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace r526::gui {

namespace {

// Qt's Chinese catalogue while it is installed, owned by the application.
QPointer<QTranslator> installed;

// Qt posts the change to the windows; they take it now, so that a window made right after (a
// message box that sets its own button captions) cannot be retranslated behind its back later.
void windowsFollow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

bool QtTranslations::follow(Language language) {
    if (language != Language::Chinese) {
        if (installed) {
            delete installed; // taken out of the application's translators as it goes
            windowsFollow();
        }
        return true;
    }
    if (installed)
        return true; // already in place: no change for the windows to follow
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (!catalogue->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    installed = catalogue;
    windowsFollow();
    return true;
}

} // namespace r526::gui
