/*
 * Formats the version line and fills the About window on load: the caption from the defaults or
 * the language pack, the version from the running process, and the agent's icon.
 */
#include "windows/Oprog.h"

using namespace oprog;

std::string oprog::VersionText(const platform::Version& version) {
    std::string text = "ver.: ";
    text.append(std::to_string(version.major)).append(".").append(std::to_string(version.minor));
    // For major 1, minor 2 and revision 3 this gives "ver.: 1.23".
    text.append(std::to_string(version.revision));
    return text;
}

void Oprog::Form_Load() {
    services_.host.EnterWindow(kAboutWindowId);
    texts_ = Texts{};
    if (UsesLanguagePack()) LoadLanguageTexts();
    SetCaptionText(texts_.windowCaption);
    Window().SetText(kLbl4, VersionText(services_.process.OwnVersion()));
    Window().SetIcon(kImage2, platform::IconKind::Agent);
}

void Oprog::LoadLanguageTexts() { ScanLanguageTexts<Texts>(kKeys, texts_); }
