#pragma once

#include "core/image/DataImage.h"
#include "core/link/JobListener.h"
#include "platform/TransferRunner.h"

#include <QEventLoop>
#include <QObject>
#include <QString>

#include <string>

namespace r526 {

// One plain transfer with the radio on `device` through the runner every front end uses, as a run
// of one: a read without a backup, or a write without backup and verify reads; a failure is not
// tried again. The diagnostics log texts go to `log` when given.
inline JobReport runOneTransfer(CloneDirection direction, const DataImage& image, const QString& device,
                                std::string* log = nullptr) {
    platform::TransferRunner runner({});
    runner.addRadio(device);
    if (log != nullptr)
        QObject::connect(&runner, &platform::TransferRunner::logAppended,
                         [log](int, const QString& text) { *log += text.toStdString(); });
    QEventLoop loop;
    QObject::connect(&runner, &platform::TransferRunner::allFinished, &loop, &QEventLoop::quit);
    runner.start(0, {direction, image, {false, false}});
    loop.exec();
    return *runner.result(0);
}

inline bool completed(const JobReport& report) {
    return report.outcome == JobOutcome::Read || report.outcome == JobOutcome::Written;
}

} // namespace r526
