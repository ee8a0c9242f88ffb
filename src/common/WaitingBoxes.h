#pragma once
// The message boxes as the agent shows them, and whether one waits. A box's
// own modal loop still delivers tray callbacks, whatever its owner, so while
// a box waits every window command only brings that box forward: opening a
// window then could close the window whose box waits (destroying an owner
// destroys its boxes) or act on a window before its load has finished.
#include <string>

#include "platform/Ui.h"

class WaitingBoxes final : public platform::MessageBoxes {
public:
    explicit WaitingBoxes(platform::MessageBoxes& boxes) : boxes_(boxes) {}

    void ShowMessage(const std::string& text, const std::string& title, platform::WindowHandle owner) override {
        const Waiting waiting(waiting_);
        boxes_.ShowMessage(text, title, owner);
    }
    void ShowError(const std::string& text, const std::string& title, platform::WindowHandle owner) override {
        const Waiting waiting(waiting_);
        boxes_.ShowError(text, title, owner);
    }
    void ShowUnicodeError(const std::wstring& text, const std::wstring& title) override {
        const Waiting waiting(waiting_);
        boxes_.ShowUnicodeError(text, title);
    }
    void BringWaitingBoxForward() override { boxes_.BringWaitingBoxForward(); }

    bool AnyWaiting() const { return waiting_ > 0; }
    // True when a box waits, which has then been brought forward: the caller
    // does nothing else.
    bool BringForwardIfWaiting() {
        if (!AnyWaiting()) return false;
        boxes_.BringWaitingBoxForward();
        return true;
    }

private:
    class Waiting {
    public:
        explicit Waiting(int& count) : count_(count) { ++count_; }
        ~Waiting() { --count_; }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        int& count_;
    };

    platform::MessageBoxes& boxes_;
    int waiting_ = 0;
};
