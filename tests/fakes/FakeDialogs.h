#pragma once
// Dialog windows held in memory: what each window was given (caption, texts,
// enabled states, icons, visibility) and a way to click its buttons or close
// it as the user would.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeMessageBoxes.h"
#include "platform/Dialogs.h"

struct FakeDialogState {
    const platform::WindowGeometry* geometry = nullptr;
    platform::DialogEvents* events = nullptr;
    std::string caption;
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    std::vector<std::optional<platform::IconKind>> icons;
    bool open = true;
    bool visible = false;
    bool disabled = false;  // as Windows disables the owner of a box that waits
    int shows = 0;
    platform::WindowHandle handle = 0;

    // A click reaches the window only on an enabled button of an open,
    // enabled window.
    void Click(std::size_t control) {
        if (open && visible && !disabled && enabled.at(control)) events->Clicked(control);
    }
    // The close button of the title bar, which a disabled window ignores.
    void UserClose() {
        if (!disabled) open = visible = false;
    }
};

class FakeDialogs : public platform::Dialogs {
public:
    std::vector<std::shared_ptr<FakeDialogState>> created;  // in creation order
    platform::ErrorCode createFails = 0;                    // not 0: Create fails with it and makes nothing

    platform::ErrorCode Create(const platform::WindowGeometry& geometry, platform::DialogEvents& events,
                               std::unique_ptr<platform::Dialog>& dialog) override {
        if (createFails) return createFails;
        auto state = std::make_shared<FakeDialogState>();
        state->geometry = &geometry;
        state->events = &events;
        for (const auto& control : geometry.controls) state->texts.emplace_back(control.text);
        state->enabled.assign(geometry.controls.size(), true);
        state->icons.resize(geometry.controls.size());
        state->handle = kFirstHandle + created.size();
        created.push_back(state);
        dialog = std::make_unique<Window>(state);
        return platform::error::kSuccess;
    }

    // The last window created with this geometry; null when none was.
    FakeDialogState* Last(const platform::WindowGeometry& geometry) const {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            if ((*it)->geometry == &geometry) return it->get();
        return nullptr;
    }
    // The window with that handle; null when none has it.
    FakeDialogState* ByHandle(platform::WindowHandle handle) const {
        for (const auto& state : created)
            if (state->handle == handle) return state.get();
        return nullptr;
    }
    int CountOf(const platform::WindowGeometry& geometry) const {
        int count = 0;
        for (const auto& state : created) count += state->geometry == &geometry;
        return count;
    }

private:
    static constexpr platform::WindowHandle kFirstHandle = 0x7100;

    struct Window : platform::Dialog {
        explicit Window(std::shared_ptr<FakeDialogState> state) : state(std::move(state)) {}
        void SetCaption(const std::string& caption) override { Live().caption = caption; }
        void SetText(std::size_t control, const std::string& text) override { Live().texts.at(control) = text; }
        void Enable(std::size_t control, bool enabled) override { Live().enabled.at(control) = enabled; }
        void SetIcon(std::size_t control, platform::IconKind icon) override { Live().icons.at(control) = icon; }
        void Show() override {
            Live().visible = true;
            ++state->shows;
        }
        void Close() override { state->open = state->visible = false; }
        bool IsOpen() const override { return state->open; }
        platform::WindowHandle Handle() const override { return state->handle; }
        // Nothing may be done to a window that is gone.
        FakeDialogState& Live() {
            if (!state->open) throw std::logic_error("window used after it was closed");
            return *state;
        }
        std::shared_ptr<FakeDialogState> state;
    };
};

// Boxes disable the window that owns them while they wait, as Windows does.
inline void DisableOwnersWhileBoxesWait(FakeMessageBoxes& boxes, FakeDialogs& dialogs) {
    boxes.disableOwner = [&dialogs](platform::WindowHandle owner, bool disabled) {
        if (FakeDialogState* state = dialogs.ByHandle(owner)) state->disabled = disabled;
    };
}
