#pragma once
// The Credits window: one centred label with three headed blocks.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "windows/DialogWindow.h"

namespace credits {

// The person who programmed and designed the agent.
inline constexpr std::string_view kAuthorName = "A. N. Author";

inline constexpr std::size_t kLabel1 = 0;

// Client area 2505 x 2505 twips; the label is 90 twips narrower, flush left.
inline constexpr std::array<platform::ControlGeometry, 1> kControls = {{
    {platform::ControlKind::CentredLabel, "Label1", 0, 120, 2415, 2295, 0},
}};

inline constexpr platform::WindowGeometry kWindow = {2505, 2505, true, platform::IconKind::Agent, kControls};

struct Texts {
    std::string windowCaption = "Credits";
    std::string Program = "Programmer";
    std::string Design = "Designer";
    std::string BetaTest = "BetaTesters";
};

inline constexpr std::string_view kSection = "[Credits.Window]";
inline constexpr std::array<TextKey<Texts>, 4> kKeys = {{
    {kSection, "Window.Caption", &Texts::windowCaption},
    {kSection, "Program.Text", &Texts::Program},
    {kSection, "Design.Text", &Texts::Design},
    {kSection, "BetaTest.Text", &Texts::BetaTest},
}};

// The label's text: three headings, the author's name under the first two.
std::string CreditsText(const Texts& texts);

}  // namespace credits

class Credits final : public DialogWindow {
public:
    explicit Credits(const WindowServices& services) : DialogWindow(services, credits::kWindow) {}

private:
    void Form_Load() override;
    void LoadLanguageTexts();

    credits::Texts texts_;
};
