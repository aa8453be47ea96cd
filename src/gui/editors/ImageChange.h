#pragma once

#include "core/image/DataImage.h"
#include "gui/editors/EditName.h"

#include <QUndoCommand>

#include <functional>

namespace r526::gui {

// One step of the undo history: the whole image before and after a change, and the change's name.
// Undo and redo hand the image to `show`, which makes it the program's image.
class ImageChange : public QUndoCommand {
  public:
    using Show = std::function<void(const r526::DataImage&)>;

    ImageChange(const r526::DataImage& before, const r526::DataImage& after, EditName name, Show show);

    void undo() override;
    void redo() override;

    const EditName& name() const { return name_; }

  private:
    r526::DataImage before_;
    r526::DataImage after_;
    EditName name_;
    Show show_;
};

} // namespace r526::gui
