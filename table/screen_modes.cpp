#include "table/screen_modes.h"

#include "table/settings_io.h"

namespace korvane {

namespace {

// Bounds the search should a display list modes without end.
constexpr int kMaxModes = 100000;

} // namespace

std::array<ModeVideo, 7> ScreenModes::table()
{
    return {{
        {768, 1024, QStringLiteral("4/3"), QStringLiteral("1024x768")},
        {854, 1280, QStringLiteral("3/2"), QStringLiteral("1280x854")},
        {720, 1280, QStringLiteral("16/9"), QStringLiteral("1280x720")},
        {800, 1280, QStringLiteral("16/10"), QStringLiteral("1280x800")},
        {1024, 1280, QStringLiteral("5/4"), QStringLiteral("1280x1024")},
        {768, 1024, QStringLiteral("4/3"), QStringLiteral("1024x768")},
        {768, 1366, QStringLiteral("683/384"), QStringLiteral("1366x768")},
    }};
}

void ScreenModes::ChargeIniModeVideoUniquement(SettingsStore& store)
{
    pleinecran = store.readBool(ini::kOptions, ini::kFullscreen, false);
}

std::uint8_t ScreenModes::entryForScreen(int w, int h)
{
    if (w <= 0 || h <= 0)
        return 0;
    struct Ratio {
        long long p, q;
        std::uint8_t entry;
    };
    // Compared as fractions: w : h equals p : q when w * q == h * p.
    static const Ratio ratios[] = {
        {4, 3, 5}, {3, 2, 1}, {16, 9, 2}, {16, 10, 3}, {5, 4, 4}, {85, 48, 2}, {683, 384, 6},
    };
    for (const auto& r : ratios)
        if (static_cast<long long>(w) * r.q == static_cast<long long>(h) * r.p)
            return r.entry;
    return 0;
}

void ScreenModes::Init_ModeVideo()
{
    const QSize screen = display_.screenSize();
    modevideochoisi = entryForScreen(screen.width(), screen.height());
    modesvideo = table();
}

bool ScreenModes::changeaffichage(int width, int height)
{
    const DisplayMode now = display_.current();
    // A display that cannot switch keeps its mode: full screen works there only
    // when the screen already holds the whole table, button bar included.
    // Otherwise the user is told, as for a mode the display does not offer.
    if (!display_.canSwitch())
        return now.width >= width && now.height >= height;
    // Already at the size: the colour depth is all a switch would change, and
    // the displays here keep theirs. The close then leaves this mode as it is.
    if (now.width == width && now.height == height) {
        display_.keepCurrent();
        return true;
    }

    std::optional<DisplayMode> match;
    for (int i = 0; i < kMaxModes; ++i) {
        const auto m = display_.mode(i);
        if (!m)
            break;
        if (m->width == width && m->height == height && m->refreshHz == now.refreshHz)
            match = m; // the last match in the enumeration wins
    }
    if (!match)
        return false;
    match->bitsPerPixel = 16;
    display_.switchTo(*match); // its own outcome is not examined
    return true;
}

void ScreenModes::restaureaffichage() { display_.restore(); }

QString ScreenModes::failureMessage(const ModeVideo& e)
{
    return QStringLiteral("KORVANE est optimisé pour fonctionner en ") + e.resolution + QLatin1Char('\n')
           + QStringLiteral("Votre ordinateur ne supporte pas cette résolution en plein ecran.") + QLatin1Char('\n')
           + QStringLiteral("Vous devrez utiliser le mode fenêtré.");
}

} // namespace korvane
