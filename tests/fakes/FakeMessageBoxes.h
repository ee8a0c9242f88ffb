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
    };
    std::vector<Shown> shown;
    std::function<void(const Shown&)> whileShown;

    void ShowMessage(const std::string& text, const std::string& title) override { Record({text, title}); }
    void ShowError(const std::string& text, const std::string& title) override { Record({text, title, true}); }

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
        shown.push_back(std::move(box));
        if (whileShown) whileShown(shown.back());
    }
};
