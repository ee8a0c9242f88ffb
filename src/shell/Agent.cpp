/*
 * Builds the agent's parts in member order, then links the three secondary windows into the shared
 * values and makes the main window the target of window events. Teardown calls Stop, then undoes
 * those links.
 */
#include "shell/Agent.h"

Agent::Agent(const AgentPorts& ports)
    : window_(ports.window), boxes_(ports.boxes), registry_(ports.registry, boxes_),
      settings_(ports.fs, ports.process.ProgramFolder(), ports.codePage.Letters()),
      main_(shared_, ShellServices{ports.fs, settings_, ports.process, boxes_, registry_, ports.window, ports.tray,
                                   ports.popups, ports.codePage}),
      mp3Play_(WindowServices{shared_, ports.dialogs, ports.fs, settings_, boxes_, registry_, ports.process,
                              ports.codePage}),
      oprog_(WindowServices{shared_, ports.dialogs, ports.fs, settings_, boxes_, registry_, ports.process,
                            ports.codePage}),
      credits_(WindowServices{shared_, ports.dialogs, ports.fs, settings_, boxes_, registry_, ports.process,
                              ports.codePage}) {
    // All three windows exist only now, so their addresses go into shared_ here; main_ and the
    // windows were given shared_ when they were built.
    shared_.mp3Play = &mp3Play_;
    shared_.oprog = &oprog_;
    shared_.credits = &credits_;
    window_.SetEvents(&main_);
}

Agent::~Agent() {
    Stop();
    // The window loses its events object before main_ is destroyed.
    window_.SetEvents(nullptr);
    shared_.mp3Play = shared_.oprog = shared_.credits = nullptr;
}

Základní::StartResult Agent::Start() {
    const Základní::StartResult result = main_.Load();
    started_ = result.running;
    return result;
}

void Agent::Stop() {
    // A start that ended at once has nothing to take down.
    if (!started_) return;
    // Cleared first, so a second call returns at once.
    started_ = false;
    for (SecondaryWindow* window : {static_cast<SecondaryWindow*>(&mp3Play_), static_cast<SecondaryWindow*>(&oprog_),
                                    static_cast<SecondaryWindow*>(&credits_)})
        window->Unload();
    main_.Unload();
}
