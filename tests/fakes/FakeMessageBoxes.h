#pragma once
// Message boxes that record what they were asked to show, and let a test act
// while a box is up, as the user can: the tray still works while the
// finder's warning waits.
#include <functional>
#include <string>
#include <vector>

#include "platform/Ui.h"

class FakeMessageBoxes : public platform::MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string title;
        bool error = false;
        platform::WindowHandle owner = platform::kNoOwner;
    };
    std::vector<Shown> shown;
    std::function<void(const Shown&)> whileShown;
    // Told that a box's owner is disabled (true) while the box waits, and
    // enabled again (false) after it, as Windows does.
    std::function<void(platform::WindowHandle owner, bool disabled)> disableOwner;
    int broughtForward = 0;  // BringWaitingBoxForward calls

    void ShowMessage(const std::string& text, const std::string& title, platform::WindowHandle owner) override {
        Record({text, title, false, owner});
    }
    void ShowError(const std::string& text, const std::string& title, platform::WindowHandle owner) override {
        Record({text, title, true, owner});
    }
    void BringWaitingBoxForward() override { ++broughtForward; }

    struct UnicodeShown {
        std::wstring text;
        std::wstring title;
    };
    std::vector<UnicodeShown> unicodeErrors;
    void ShowUnicodeError(const std::wstring& text, const std::wstring& title) override {
        unicodeErrors.push_back({text, title});
    }

private:
    void Record(Shown box) {
        shown.push_back(box);
        const bool owned = box.owner != platform::kNoOwner && disableOwner;
        if (owned) disableOwner(box.owner, true);
        if (whileShown) whileShown(box);
        if (owned) disableOwner(box.owner, false);
    }
};
