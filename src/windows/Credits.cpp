/*
 * Builds the Credits label from the window's texts and fills the window when it loads. The
 * built-in texts come first, the language pack's replace them when one is used, and then the
 * caption and label are set.
 */
#include "windows/Credits.h"

using namespace credits;

std::string credits::CreditsText(const Texts& texts) {
    constexpr std::string_view kOpen = "--==[ ";
    constexpr std::string_view kClose = " ]==--";
    constexpr std::string_view kCrLf = "\r\n";
    // The pieces are joined in order. With the defaults the first line is "--==[ Programmer ]==--"
    // and then CRLF.
    const std::array<std::string_view, 19> pieces = {
        kOpen, texts.Program, kClose, kCrLf, kAuthorName, kCrLf, kCrLf,          kOpen,  texts.Design, kClose,
        kCrLf, kAuthorName,   kCrLf,  kCrLf, kCrLf,       kOpen, texts.BetaTest, kClose, kCrLf,
    };
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

void Credits::Form_Load() {
    services_.host.EnterWindow(kCreditsWindowId);
    // Resetting to the defaults means a key that the language file lacks keeps its built-in text,
    // not a text from an earlier load.
    texts_ = Texts{};
    if (UsesLanguagePack()) LoadLanguageTexts();
    SetCaptionText(texts_.windowCaption);
    Window().SetText(kLabel1, CreditsText(texts_));
}

void Credits::LoadLanguageTexts() { ScanLanguageTexts<Texts>(kKeys, texts_); }
