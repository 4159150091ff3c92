// What tarnlexd shows before its main menu and again on the main menu's
// About entry: the intro banner with ZUV in block letters, and the about
// box with its key prompt, where the user may switch the whole program to
// monochrome. The colour or monochrome scheme is decided here, once. In
// the console modes both shrink to the about text framed by asterisks.
#pragma once

#include <array>
#include <string_view>

// How long the intro banner stays unless a key is pressed, in seconds.
constexpr int IntroSeconds = 4;

// The width of every line of the about text.
constexpr std::size_t AboutLineWidth = 50;

// The thirteen lines of the about text, each exactly 50 characters.
extern const std::array<std::string_view, 13> AboutText;

// The group's postal address and the telephone number of its bulletin
// board, as the about text gives them.
extern const std::string_view GroupAddress;
extern const std::string_view BbsTelephone;

// The group's full name, and the telephone and hours of its office, as the
// order form gives them beside the address above.
extern const std::string_view GroupName;
extern const std::string_view OfficeTelephone;
extern const std::string_view OfficeHours;

// The banner's ten lines: '#' an upper half block, anything else a blank.
extern const std::array<std::string_view, 10> BannerBitmap;

// The group's tagline under the banner.
extern const std::string_view IntroTagline;

// At start-up: settles colour or monochrome, then shows the banner and the
// about box; in the console modes only the about text. Sets MonoAdapter
// (console/ConsoleMode) from StartupVideoMode and, for video mode 2,
// Settings.ForceBW; changes ColorTable (settings/Settings) for monochrome,
// or the background of CurrentAttr (console/Console) for colour.
void StartupScreen();

// The About entry of the main menu: the about box again; in the console
// modes the about text and the catalogue heading (CatalogHeading of
// catalog/Record). On the direct screen the heading is drawn again
// afterwards, since M leaves a black screen, and the prompt drawn last is
// forgotten (screens/CommandKeys) so that the status window is cleared.
void ShowAbout();

// Writes the about text: in its box on the direct screen, framed by
// asterisks and followed by "Press Enter to continue. " and the read of a
// line in the console modes.
void WriteAboutText();

// The about box over a backdrop, with "Press any key" (and the M key for
// monochrome, unless it is forced); the screen that was there comes back
// afterwards, or a black one after M. Direct screen only. Saves into and
// restores from ScreenSave (console/Windows), which M clears.
void AboutMessage();

// The block-letter banner, its tagline and "presents...", for IntroSeconds
// or until a key is pressed; that key is read and dropped. Direct screen
// only.
void IntroBanner();

// The M key: monochrome for the rest of the run, border black. Sets
// Settings.ForceBW and turns ColorTable (settings/Settings) monochrome.
void SwitchToMonochrome();
