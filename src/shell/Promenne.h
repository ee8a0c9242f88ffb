#pragma once
// The module Proměnné: values shared by the main window and the secondary
// windows for the whole run.
#include <array>
#include <string>
#include <string_view>

#include "common/SecondaryWindow.h"

struct Proměnné final : WindowHost {
    std::string ProgramFolder;  // the folder of the agent's executable
    std::string LanguagePack;
    std::array<std::string, 3> MessageTexts;
    std::string OpenWindow;  // id of the secondary window loaded last; never cleared

    // The three secondary windows, set up by the agent's composition.
    SecondaryWindow* oprog = nullptr;
    SecondaryWindow* credits = nullptr;
    SecondaryWindow* mp3Play = nullptr;

    // Unloads the window that OpenWindow names; leaves OpenWindow as it is.
    void CloseOpenWindow();
    // The one-window rule at the start of a secondary window's load.
    void EnterWindow(std::string_view id) override;

    // WindowHost
    const std::string& Folder() const override { return ProgramFolder; }
    const std::string& Language() const override { return LanguagePack; }
    const std::string& MessageText(std::size_t index) const override { return MessageTexts.at(index); }
};
