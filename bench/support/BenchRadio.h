#pragma once

#include "VirtualRadioProcess.h"

#include <QString>
#include <QTemporaryDir>

// A virtual radio (r526-sim) keeping its memory in a temporary folder of its own, for a benchmark
// that runs transfers against it over a pseudo-terminal. The process and the transfers need an
// application object: one is made here when the benchmark has none yet.
class BenchRadio {
  public:
    BenchRadio();

    // Empty when the radio runs, otherwise what went wrong.
    const QString& failure() const { return failure_; }
    QString device() const { return radio_.device(); }
    // A path in the radio's folder, for the benchmark's own files.
    QString filePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    VirtualRadioProcess radio_;
    QString failure_;
};
