#pragma once
// The three secondary windows of the agent, made known to Proměnné so that
// the tray commands and the one-window rule reach them.
#include "windows/Credits.h"
#include "windows/MP3Play.h"
#include "windows/Oprog.h"

class SecondaryWindows {
public:
    explicit SecondaryWindows(const WindowServices& services)
        : mp3Play_(services), oprog_(services), credits_(services) {
        services.shared.mp3Play = &mp3Play_;
        services.shared.oprog = &oprog_;
        services.shared.credits = &credits_;
    }
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

private:
    MP3Play mp3Play_;
    Oprog oprog_;
    Credits credits_;
};
