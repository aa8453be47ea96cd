#include "gui/compare/ComparisonMenu.h"

#include "core/app/SafeWriteSettings.h"
#include "gui/app/MainWindow.h"
#include "gui/app/UiText.h"
#include "gui/compare/ComparisonWindow.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/link/CloneDialog.h"

#include <QAction>
#include <QMenu>

namespace r526::gui {

void installComparison(MainWindow& window, r526::AppState& state) {
    QMenu* program = window.findChild<QMenu*>("MnuProgram");
    QAction* write = window.findChild<QAction*>("MnuProgramWrite");
    const QList<QAction*> items = program->actions();
    QAction* next = items.value(static_cast<int>(items.indexOf(write)) + 1);
    auto* item = new QAction(program);
    item->setObjectName("MnuProgramCompare");
    program->insertAction(next, item);

    const auto caption = [item, &state] { item->setText(uiText(Text::ComparisonMenuItem, state.language)); };
    caption();
    QObject::connect(&window, &MainWindow::captionsApplied, item, caption);

    // The read of the radio side is a read like Program > Read: the other windows that may hold the
    // port close and the cell edit in progress is committed first, so the open side shows it.
    const ComparisonWindow::ReadFromRadio readRadio =
        [&window, &state](QWidget* parent, const ComparisonWindow::ReadCompleted& done) {
            window.closeChildWindow(MainWindow::PortEntry);
            window.channelEditor().transferFocus();
            CloneDialog::run(state, r526::CloneDirection::Read, parent, done,
                             r526::loadSafeWriteSettings(window.settings()));
        };
    QObject::connect(item, &QAction::triggered, &window, [&window, &state, readRadio] {
        window.channelEditor().transferFocus();
        ComparisonWindow* shown = ComparisonWindow::showWindow(state, window.history(), readRadio, &window);
        QObject::connect(&window, &MainWindow::captionsApplied, shown, &ComparisonWindow::applyCaptions,
                         Qt::UniqueConnection);
    });
}

} // namespace r526::gui
