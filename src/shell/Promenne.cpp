#include "shell/Promenne.h"

void Proměnné::CloseOpenWindow() {
    // Three independent tests: an unknown or empty id closes nothing.
    if (OpenWindow == kAboutWindowId && oprog) oprog->Unload();
    if (OpenWindow == kCreditsWindowId && credits) credits->Unload();
    if (OpenWindow == kMp3PlayWindowId && mp3Play) mp3Play->Unload();
}

void Proměnné::EnterWindow(std::string_view id) {
    if (OpenWindow != id) CloseOpenWindow();
    OpenWindow.assign(id);
}
