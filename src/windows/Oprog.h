#pragma once
// The About window: the agent's icon, the product label, the maker, the
// version and the web address. Nothing in it reacts to the user.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Process.h"
#include "windows/DialogWindow.h"

namespace oprog {

inline constexpr std::string_view kMakerLine = "by the DURAgent team";
inline constexpr std::string_view kWebAddress = "www.example.org/duragent";

// Indices in the geometry table.
inline constexpr std::size_t kImage2 = 0;
inline constexpr std::size_t kLabel5 = 1;
inline constexpr std::size_t kLabel6 = 2;
inline constexpr std::size_t kLbl4 = 3;
inline constexpr std::size_t kLabel3 = 4;

using platform::ControlGeometry;
using platform::ControlKind;
using platform::FontKind;

// Client area 3540 x 1155 twips: the icon, and right of it one column of
// labels 240 twips apart.
inline constexpr std::array<ControlGeometry, 5> kControls = {{
    {ControlKind::Picture, "", 240, 120, 480, 480, platform::kNoTabStop},
    {ControlKind::Label, "WEX DURAgent", 1080, 120, 2415, 210, 0, FontKind::ArialBold},
    {ControlKind::Label, kMakerLine, 1080, 360, 2415, 210, 1, FontKind::Arial},
    {ControlKind::Label, "", 1080, 600, 2415, 210, 2, FontKind::Arial},
    {ControlKind::Label, kWebAddress, 1080, 840, 2415, 210, 3, FontKind::Arial},
}};

inline constexpr platform::WindowGeometry kWindow = {3540, 1155, false, platform::IconKind::About, kControls};

struct Texts {
    std::string windowCaption = "About program";
};

inline constexpr std::array<TextKey<Texts>, 1> kKeys = {{
    {"[InfoAboutProg.Window]", "Window.Caption", &Texts::windowCaption},
}};

// "ver.: " major "." minor revision: nothing between minor and revision.
std::string VersionText(const platform::Version& version);

}  // namespace oprog

class Oprog final : public DialogWindow {
public:
    explicit Oprog(const WindowServices& services) : DialogWindow(services, oprog::kWindow) {}

private:
    void Form_Load() override;
    void LoadLanguageTexts();

    oprog::Texts texts_;
};
