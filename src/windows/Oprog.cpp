#include "windows/Oprog.h"

using namespace oprog;

std::string oprog::VersionText(const platform::Version& version) {
    return "ver.: " + std::to_string(version.major) + "." + std::to_string(version.minor) +
           std::to_string(version.revision);
}

void Oprog::Form_Load() {
    services_.host.EnterWindow(kAboutWindowId);
    texts_ = Texts{};
    if (UsesLanguagePack()) LoadLanguageTexts();
    Window().SetCaption(std::string(kCaptionPrefix) + texts_.windowCaption);
    Window().SetText(kLbl4, VersionText(services_.process.OwnVersion()));
    Window().SetIcon(kImage2, platform::IconKind::Agent);
}

void Oprog::LoadLanguageTexts() { ScanLanguageTexts<Texts>(kKeys, texts_); }
