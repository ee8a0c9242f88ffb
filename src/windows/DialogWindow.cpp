#include "windows/DialogWindow.h"

void DialogWindow::Show() {
    if (IsLoaded()) {
        dialog_->Show();
        return;
    }
    std::unique_ptr<platform::Dialog> made;
    if (const platform::ErrorCode failed = services_.dialogs.Create(geometry_, *this, made))
        throw platform::Failure(failed, "the window cannot be created.");
    dialog_ = std::move(made);
    Form_Load();
    // A load may wait in a message box, during which another secondary
    // window can unload this one.
    if (IsLoaded()) dialog_->Show();
}

void DialogWindow::Unload() {
    if (dialog_) dialog_->Close();
}

void DialogWindow::Clicked(std::size_t control) {
    // Windows disables a box's owner; a box of another window does not.
    if (!services_.boxes.BringForwardIfWaiting()) ButtonClicked(control);
}

std::string DialogWindow::LanguageFile() {
    return LanguageFilePath(services_.host.Folder(), services_.host.Language(), services_.codePage.Letters());
}

void DialogWindow::SetCaptionText(const std::string& text) {
    std::string caption(kCaptionPrefix);
    caption.append(text);
    Window().SetCaption(caption);
}
