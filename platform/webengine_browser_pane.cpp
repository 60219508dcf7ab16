#include "platform/webengine_browser_pane.h"

#include "platform/program_folder.h"
#include "platform/web_pane_module.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QRegion>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>

namespace korvane {

namespace {

// Calls back after the watched object receives one of the given events
// (ChildAdded: of a widget).
class EventWatch : public QObject {
public:
    EventWatch(QObject* parent, std::initializer_list<QEvent::Type> types, std::function<void()> seen)
        : QObject(parent), types_(types), seen_(std::move(seen))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (std::find(types_.begin(), types_.end(), e->type()) != types_.end()
            && (e->type() != QEvent::ChildAdded || static_cast<QChildEvent*>(e)->child()->isWidgetType()))
            seen_();
        return QObject::eventFilter(watched, e);
    }

private:
    std::vector<QEvent::Type> types_;
    std::function<void()> seen_;
};

} // namespace

void WebEngineBrowserPane::prepareApplication() { prepareWebPaneApplication(); }

WebEngineBrowserPane::WebEngineBrowserPane(QWidget* parent, int viewDelayMs)
    : container_(new QWidget(parent)), viewDelayMs_(viewDelayMs)
{
    container_->setObjectName(QStringLiteral("WebBrowser1"));
    auto* layout = new QVBoxLayout(container_);
    layout->setContentsMargins(0, 0, 0, 0);
    container_->setVisible(visible_);
}

WebEngineBrowserPane::~WebEngineBrowserPane()
{
    // The view's handlers refer to this pane: the widgets go with it. The
    // page's window first: its widget owns it, not the container.
    delete host_.data();
    delete container_.data();
}

void WebEngineBrowserPane::ensureView()
{
    if (view_ || creationScheduled_ || !container_)
        return;
    creationScheduled_ = true;
    QTimer::singleShot(viewDelayMs_, container_, [this] {
        disableWebEngineSandboxWhenRoot();
        // The view draws through OpenGL, and a widget window that holds one is
        // composed through OpenGL whole at every flush, hidden view or not: the
        // table's every frame would be. The view gets a window of its own,
        // embedded at the pane's place as a native child of the main window,
        // whose own frames stay plain copies to the screen.
        host_ = new QWidget;
        host_->setObjectName(QStringLiteral("WebBrowser1Page"));
        auto* hostLayout = new QVBoxLayout(host_);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        view_ = new QWebEngineView(host_);
        hostLayout->addWidget(view_);
        // Qt gives a widget window its OpenGL surface when it is made with the
        // view's drawing widget inside, and otherwise makes it anew once that
        // widget comes, which would leave the embedded window behind: the window
        // is made and embedded only once the engine has added that widget, at
        // the first page.
        view_->installEventFilter(new EventWatch(
            view_, {QEvent::ChildAdded}, [this] { QTimer::singleShot(0, container_, [this] { embedHost(); }); }));
        QObject::connect(view_, &QWebEngineView::loadStarted, view_, [this] {
            loading_ = true;
            sinceLoad_.start();
        });
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
            loading_ = false;
            if (onLoadFinished)
                onLoadFinished(ok);
        });
        if (pending_) {
            load(*pending_);
            pending_.reset();
        } else if (pendingRefresh_) {
            view_->reload();
        }
        pendingRefresh_ = false;
    });
}

void WebEngineBrowserPane::embedHost()
{
    if (embedded_ || !host_ || !container_)
        return;
    embedded_ = true;
    host_->winId();
    box_ = QWidget::createWindowContainer(host_->windowHandle(), container_);
    box_->installEventFilter(
        new EventWatch(box_, {QEvent::Resize, QEvent::Move, QEvent::Show}, [this] { placeHost(); }));
    container_->layout()->addWidget(box_);
}

void WebEngineBrowserPane::placeHost()
{
    if (!host_ || !box_)
        return;
    // The container places a widget's window by the window alone, which the
    // widget then undoes: the widget is placed itself.
    host_->setGeometry(QRect(box_->mapTo(box_->window(), QPoint()), box_->size()));
    // A window lies over every widget of its parent; the widgets stacked above
    // the pane (the button bar) are cut out of it, so they still show.
    QWidget* pane = box_;
    while (pane->parentWidget() && !pane->parentWidget()->isWindow())
        pane = pane->parentWidget();
    QRegion shown(box_->rect());
    if (QWidget* parent = pane->parentWidget()) {
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(pane) + 1; i < siblings.size(); ++i) {
            auto* w = qobject_cast<QWidget*>(siblings.at(i));
            if (w && !w->isWindow() && !w->isHidden())
                shown -= QRect(box_->mapFrom(parent, w->pos()), w->size());
        }
    }
    if (shown == QRegion(box_->rect()))
        host_->clearMask();
    else
        host_->setMask(shown);
}

void WebEngineBrowserPane::load(const QString& urlOrAboutPage)
{
    loading_ = true;
    sinceLoad_.start();
    QString html;
    if (urlOrAboutPage.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
        view_->setUrl(QUrl(QStringLiteral("about:blank")));
    else if (splitAboutPage(urlOrAboutPage, &html))
        // A local base address lets the page show the program's own pictures.
        view_->setHtml(html, QUrl::fromLocalFile(programFolder()));
    else {
        const QUrl url = QUrl::fromUserInput(urlOrAboutPage);
        if (!url.isValid()) {
            loading_ = false; // nothing will load, nothing to wait for
            return;
        }
        view_->setUrl(url);
    }
}

void WebEngineBrowserPane::navigate(const QString& urlOrAboutPage)
{
    if (view_) {
        load(urlOrAboutPage);
        return;
    }
    pending_ = urlOrAboutPage;
    pendingRefresh_ = false;
    ensureView();
}

void WebEngineBrowserPane::refresh()
{
    if (view_) {
        // A reload with nothing to reload starts no load: only its start signal
        // makes the pane busy.
        view_->reload();
        return;
    }
    if (!pending_)
        pendingRefresh_ = true;
    ensureView();
}

bool WebEngineBrowserPane::busy() const
{
    if (!view_)
        return pending_.has_value() || pendingRefresh_;
    if (!loading_)
        return false;
    // Should the engine never report the end of a load that it has not even
    // started, callers waiting on busy() would wait for ever.
    if (!view_->page()->isLoading() && sinceLoad_.isValid() && sinceLoad_.elapsed() > kStartGraceMs)
        return false;
    return true;
}

void WebEngineBrowserPane::setVisible(bool visible)
{
    visible_ = visible;
    if (container_)
        container_->setVisible(visible);
}

void WebEngineBrowserPane::setGeometry(const QRect& r)
{
    if (container_)
        container_->setGeometry(r);
}

QRect WebEngineBrowserPane::geometry() const { return container_ ? container_->geometry() : QRect(); }

} // namespace korvane
