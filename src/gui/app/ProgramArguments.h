#pragma once

#include <QString>
#include <QStringList>

namespace r526::gui {

// The desktop program's command line: "r526 [FILE]", "--help" and "--version". When the
// arguments ask for a text or are wrong, the program prints output() (to the error stream when
// exitCode() is not 0) and ends without opening a window.
class ProgramArguments {
  public:
    // arguments include the program name first, as QCoreApplication::arguments() gives them.
    explicit ProgramArguments(const QStringList& arguments);

    bool endsAtOnce() const { return endsAtOnce_; }
    int exitCode() const { return exitCode_; }
    QString output() const { return output_; }
    // The data file to open at start, or empty.
    QString file() const { return file_; }

  private:
    bool endsAtOnce_ = false;
    int exitCode_ = 0;
    QString output_;
    QString file_;
};

} // namespace r526::gui
