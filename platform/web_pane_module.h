#pragma once
// The browser pane of the program, without linking the web engine: the
// engine's pane lives in a module beside the program (libkorvane_webpane.so),
// loaded the first time a page is needed. Linking the engine into the program
// doubles the time to the first frame; loading it later costs nothing there.

#include "platform/browser_pane.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace korvane {

// Call before the QApplication exists: only when running as root, disables
// the engine's sandbox, which refuses to start as root; quiets the engine's
// start messages. Needs no web engine.
void prepareWebPaneApplication();
// Before the engine's first start: its report of its set-up (the logging
// category qt.webenginecontext at the info level) and Chromium's own
// non-fatal log lines are not written; warnings of Qt and of the program
// are. The user's QT_LOGGING_RULES and a --log-level in
// QTWEBENGINE_CHROMIUM_FLAGS still win.
void quietWebEngineStartMessages();
// The OpenGL context that the web engine shares with the application's
// windows (Qt::AA_ShareOpenGLContexts), made just before the engine is first
// loaded rather than by QApplication at start: on an X server, making it
// costs about as much as the whole start of the table.
void shareOpenGLContextsForWebEngine();
// The same, for whoever is about to start the engine (the environment
// variable must be set before the engine's first start).
void disableWebEngineSandboxWhenRoot();

// The module's file name and the one function it exports:
//   extern "C" BrowserPane* korvaneCreateWebPane(QWidget* parent);
// which makes a pane as a child of parent, its view made at once (the delay
// is the loader's). The caller owns the pane.
inline constexpr const char* kWebPaneModuleFile = "libkorvane_webpane.so";
inline constexpr const char* kWebPaneFactory = "korvaneCreateWebPane";
using WebPaneFactory = BrowserPane* (*)(QWidget* parent);

// The module beside the running program.
QString webPaneModulePath();

class ModuleBrowserPane : public BrowserPane {
public:
    // The pane's widget is a child of parent at once; the module is loaded and
    // its pane made inside that widget a moment after the first navigation or
    // refresh, once the first frames are on the screen. A module that cannot be
    // loaded leaves an empty pane that is never busy.
    explicit ModuleBrowserPane(QWidget* parent, QString modulePath = webPaneModulePath());
    ~ModuleBrowserPane() override;

    void navigate(const QString& urlOrAboutPage) override;
    void refresh() override;
    bool busy() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return visible_; }
    void setGeometry(const QRect& r) override;
    QRect geometry() const override;
    QWidget* widget() override { return container_; }

    // Tests: the module's pane, once made; why the module could not be used.
    BrowserPane* inner() const { return inner_.get(); }
    bool failed() const { return failed_; }
    QString failure() const { return failure_; }

    // Starting the web engine costs several times the whole start-up of the table.
    static constexpr int kLoadDelayMs = 300;

private:
    void scheduleLoad();
    void load();
    void fail(const QString& why);

    QString modulePath_;
    QPointer<QWidget> container_;
    std::unique_ptr<BrowserPane> inner_;
    bool loadScheduled_ = false;
    bool failed_ = false;
    QString failure_;
    std::optional<QString> pending_;
    bool pendingRefresh_ = false;
    bool visible_ = true;
};

} // namespace korvane
