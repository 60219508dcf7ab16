#pragma once
// The real browser pane over Qt WebEngine. The program reaches it through the
// module libkorvane_webpane.so (see web_pane_module.h) and never links the
// engine; its own tests link it directly (korvane_browser).

#include "platform/browser_pane.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

class QWebEngineView;

namespace korvane {

class WebEngineBrowserPane : public BrowserPane {
public:
    // The pane is a child of parent; the web view inside it is made only when
    // first needed, after the event loop has had a turn, so that the engine's
    // start never stands between the program's start and its first frame.
    // viewDelayMs: how long after the first need the view is made. The pane
    // goes before its parent: the page's window belongs to the pane.
    explicit WebEngineBrowserPane(QWidget* parent, int viewDelayMs = kViewCreationDelayMs);
    ~WebEngineBrowserPane() override;

    // Starting the web engine costs several times the whole start-up of the
    // table: let the first frames reach the screen before it runs.
    static constexpr int kViewCreationDelayMs = 300;

    // Call before the QApplication exists; see prepareWebPaneApplication().
    static void prepareApplication();

    void navigate(const QString& urlOrAboutPage) override;
    void refresh() override;
    bool busy() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return visible_; }
    void setGeometry(const QRect& r) override;
    QRect geometry() const override;
    QWidget* widget() override { return container_; }

    // The view, once made (tests).
    QWebEngineView* view() const { return view_; }

private:
    void ensureView();
    void embedHost();
    void placeHost();
    void load(const QString& urlOrAboutPage);

    QPointer<QWidget> container_;
    // The top-level widget whose window holds the view, embedded in container_.
    QPointer<QWidget> host_;
    QPointer<QWidget> box_; // the window container
    QWebEngineView* view_ = nullptr;
    bool embedded_ = false;
    int viewDelayMs_;
    bool creationScheduled_ = false;
    std::optional<QString> pending_;
    bool pendingRefresh_ = false;
    static constexpr qint64 kStartGraceMs = 10000;
    bool loading_ = false;
    QElapsedTimer sinceLoad_;
    bool visible_ = true;
};

} // namespace korvane
