// captions.exe EXPECTED_DPI: whether each caption of the MP3 player finder
// fits its control, in the control's own font, at the screen's DPI.
//
// The finder is made by the agent's Windows layer from the agent's geometry
// table, three times: with the English captions, and with a frame caption of
// a language pack in each of two sample texts, as long as the frame holds at
// 96 dpi in MS Sans Serif (the button captions are not translatable). A
// caption fits when its text extent lies inside the room the control gives
// it: a button's text within its border, a frame's caption between the
// insets of its top edge.
//
// One line per control: "fit" or "clipped", then tab-separated fields. Exit
// code 0 when every caption fits, 1 when one is clipped, 2 when the screen's
// DPI is not the expected one (the prefix's LogPixels did not take).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/win32/ScopedWin.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Screen.h"
#include "windows/MP3Play.h"

namespace {

class NoClicks final : public platform::DialogEvents {
public:
    void Clicked(std::size_t) override {}
};

std::string Ansi(std::wstring_view text) {
    std::string bytes(text.size() * 2, '\0');
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

// The room a caption has in a control of `width` x `height` pixels at `dpi`.
SIZE Room(platform::ControlKind kind, int width, int height, int dpi) {
    if (kind == platform::ControlKind::Frame) return {width - 2 * MulDiv(8, dpi, 96), height};
    return {width - 2 * MulDiv(4, dpi, 96), height - 2 * MulDiv(2, dpi, 96)};
}

struct Measure {
    SIZE extent;
    std::string face;
};

Measure Extent(HFONT font, const std::string& text) {
    const ScopedScreenDC screen;
    HGDIOBJ old = SelectObject(screen.Get(), font);
    Measure measure{};
    GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &measure.extent);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(screen.Get(), sizeof face, face);
    measure.face = face;
    SelectObject(screen.Get(), old);
    return measure;
}

bool Fits(const SIZE& extent, const SIZE& room) { return extent.cx <= room.cx && extent.cy <= room.cy; }

// The longest beginning of `sample` that the frame's caption holds at 96 dpi.
std::string LongestFrameCaptionAt96(const std::string& sample) {
    const platform::PixelRect frame = platform::LayoutAt(mp3play::kWindow, 96).controls[mp3play::kFrame1];
    const SIZE room = Room(platform::ControlKind::Frame, frame.width, frame.height, 96);
    const ScopedFont font(MakeFont(platform::FontAt(platform::FontKind::Default, 96)));
    std::size_t length = 0;
    while (length < sample.size() && Fits(Extent(font.Get(), sample.substr(0, length + 1)).extent, room)) ++length;
    return sample.substr(0, length);
}

// Makes the finder with these captions and reports each control; the
// number of clipped captions.
int CheckFinder(const char* set, const std::string& frameCaption, int dpi) {
    NoClicks events;
    Win32Dialogs dialogs({1, 1});
    std::unique_ptr<platform::Dialog> dialog;
    if (dialogs.Create(mp3play::kWindow, events, dialog) != platform::error::kSuccess) {
        std::printf("clipped\t%s\tthe finder could not be made\n", set);
        return 1;
    }
    HWND window = reinterpret_cast<HWND>(dialog->Handle());
    dialog->SetText(mp3play::kFrame1, frameCaption);
    for (const mp3play::Player& player : mp3play::kPlayers) dialog->SetText(player.button, Ansi(player.caption));
    int clipped = 0;
    for (std::size_t i = 0; i < mp3play::kWindow.controls.size(); ++i) {
        HWND control = GetDlgItem(window, kDialogFirstControlId + static_cast<int>(i));
        char text[256] = {};
        GetWindowTextA(control, text, sizeof text);
        RECT client{};
        GetClientRect(control, &client);
        auto* font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        LOGFONTA logical{};
        GetObjectA(font, sizeof logical, &logical);
        const Measure measure = Extent(font, text);
        const SIZE room = Room(mp3play::kWindow.controls[i].kind, client.right, client.bottom, dpi);
        const bool fits = control && font && Fits(measure.extent, room);
        clipped += fits ? 0 : 1;
        std::printf("%s\t%s\tcontrol=%u\tdpi=%d\tface=%s\theight=%ld\textent=%ldx%ld\troom=%ldx%ld\ttext=%s\n",
                    fits ? "fit" : "clipped", set, static_cast<unsigned>(i), dpi, measure.face.c_str(),
                    static_cast<long>(logical.lfHeight), static_cast<long>(measure.extent.cx),
                    static_cast<long>(measure.extent.cy), static_cast<long>(room.cx), static_cast<long>(room.cy), text);
    }
    dialog->Close();
    return clipped;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: captions EXPECTED_DPI\n");
        return 2;
    }
    // As the agent's manifest declares it.
    SetProcessDPIAware();
    const int expected = std::atoi(argv[1]);
    const int dpi = ScreenDpi();
    std::printf("dpi\t%d\n", dpi);
    if (dpi != expected) return 2;

    // Two language packs' frame captions in the code page's own letters:
    // long words with accents, and the same in capitals, the widest letters.
    const std::string samples[] = {
        Ansi(L"Voreingestellte Abspielprogramme f\u00FCr MP3-Dateien und Wiedergabelisten"),
        Ansi(L"VOREINGESTELLTE ABSPIELPROGRAMME F\u00DCR MP3-DATEIEN UND WIEDERGABELISTEN"),
    };
    int clipped = CheckFinder("English", "Pre-setted players", dpi);
    int pack = 0;
    for (const std::string& sample : samples) {
        const std::string caption = LongestFrameCaptionAt96(sample);
        const std::string set = "language pack " + std::to_string(++pack);
        std::printf("longest\t%s\tlength=%u\ttext=%s\n", set.c_str(), static_cast<unsigned>(caption.size()),
                    caption.c_str());
        clipped += CheckFinder(set.c_str(), caption, dpi);
    }
    std::printf("total clipped\t%d\n", clipped);
    return clipped == 0 ? 0 : 1;
}
