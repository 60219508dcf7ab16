// The entry point of libkorvane_webpane.so, the module that holds the web
// engine's pane; the program finds it by this name (see web_pane_module.h).
#include "platform/web_pane_module.h"
#include "platform/webengine_browser_pane.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT korvane::BrowserPane* korvaneCreateWebPane(QWidget* parent)
{
    // The loader has already waited for the first frames.
    return new korvane::WebEngineBrowserPane(parent, 0);
}

// The loader looks the factory up by name: keep the two in step.
static_assert(std::is_same_v<korvane::WebPaneFactory, decltype(&korvaneCreateWebPane)>);
