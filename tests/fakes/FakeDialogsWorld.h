#pragma once
// The agent built from fakes for the three secondary windows: a program
// folder with the default settings file, a registry, the shared variables
// with their start-up values, the main window not loaded.
#include <string>

#include "FakePorts.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindowTexts.h"

struct FakeDialogsWorld : FakePorts {
    static constexpr const char* kFolder = "C:\\DUR";
    static constexpr const char* kIni = "C:\\DUR\\wexdur.ini";
    static constexpr const char* kLanguageFile = "C:\\DUR\\cz.lng";

    Agent agent{Ports()};
    Proměnné& shared = agent.shared();

    FakeDialogsWorld() : FakePorts(kFolder) {
        DisableOwnersWhileBoxesWait(boxes, dialogs);
        shared.LanguagePack = "Main";
        for (std::size_t i = 0; i < shared.MessageTexts.size(); ++i)
            shared.MessageTexts[i] = std::string(kDefaultMessageTexts[i]);
        std::string text;
        for (const auto& line : DefaultSettingsLines(kFolder)) text += line + "\r\n";
        fs.files[kIni] = text;
    }

    // Uses `text` as the language pack.
    void UseLanguagePack(const std::string& text) {
        shared.LanguagePack = "cz.lng";
        fs.files[kLanguageFile] = text;
    }

    // A key under HKEY_CLASSES_ROOT with a string as its default value.
    void AddClassKey(const std::string& subKey, const std::string& value) {
        registryApi.keys[FakeRegistryApi::KeyName(0x80000000, subKey)][""] = {platform::reg::kTypeString, value + '\0'};
    }

    // Line `number` (from 1) of the settings file.
    std::string SettingsLine(int number) const {
        const std::string& text = fs.files.at(kIni);
        std::size_t begin = 0;
        for (int i = 1; i < number; ++i) begin = text.find("\r\n", begin) + 2;
        return text.substr(begin, text.find("\r\n", begin) - begin);
    }
};
