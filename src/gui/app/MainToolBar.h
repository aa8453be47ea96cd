#pragma once

#include "core/text/Language.h"

#include <QToolBar>

namespace r526::gui {

// The toolbar band "BandTLB": seven tools, each a QAction named by its tool name ("miNew" ...).
// A click reports the tool's name; the main window dispatches on it.
class MainToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit MainToolBar(QWidget* parent = nullptr);

    void applyCaptions(Language language);

  signals:
    void toolClicked(const QString& toolName);
};

} // namespace r526::gui
