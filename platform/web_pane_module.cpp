#include "platform/web_pane_module.h"

#include "platform/run_time_module.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <QtGlobal>

#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's own setter of the context that QOpenGLContext::globalShareContext()
// answers; the web engine declares it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace korvane {

namespace {

QOpenGLContext* ownShareContext = nullptr;

void deleteShareContext()
{
    if (QOpenGLContext::globalShareContext() == ownShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete ownShareContext;
    ownShareContext = nullptr;
}

} // namespace

void disableWebEngineSandboxWhenRoot()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void quietWebEngineStartMessages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The engine reports its OpenGL set-up and its start parameters at every
    // start; its warnings still show. Rules in QT_LOGGING_RULES come after
    // these and win.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // Chromium writes its own errors on stderr, among them a failed first try
    // of its GPU channel that it then makes again; its fatal errors still show.
    // A level the user asked for stands.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        if (!flags.isEmpty())
            flags += ' ';
        flags += "--log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

void prepareWebPaneApplication()
{
    disableWebEngineSandboxWhenRoot();
    quietWebEngineStartMessages();
}

void shareOpenGLContextsForWebEngine()
{
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    // What QApplication does at its creation when Qt::AA_ShareOpenGLContexts is
    // set before it, kept even when no context can be made (offscreen): the
    // engine then draws without OpenGL, as it would have.
    ownShareContext = new QOpenGLContext;
    ownShareContext->setFormat(QSurfaceFormat::defaultFormat());
    ownShareContext->create();
    qt_gl_set_global_share_context(ownShareContext);
    qAddPostRoutine(deleteShareContext);
}

QString webPaneModulePath() { return besideProgramModule(kWebPaneModuleFile); }

ModuleBrowserPane::ModuleBrowserPane(QWidget* parent, QString modulePath)
    : modulePath_(std::move(modulePath)), container_(new QWidget(parent))
{
    container_->setObjectName(QStringLiteral("WebBrowser1"));
    auto* layout = new QVBoxLayout(container_);
    layout->setContentsMargins(0, 0, 0, 0);
    container_->setVisible(visible_);
}

ModuleBrowserPane::~ModuleBrowserPane()
{
    // The module's pane lives inside our widget and refers to this pane.
    inner_.reset();
    delete container_.data();
    // The module stays loaded: unloading the web engine in a running process is
    // not something it supports.
}

void ModuleBrowserPane::scheduleLoad()
{
    if (inner_ || failed_ || loadScheduled_ || !container_)
        return;
    loadScheduled_ = true;
    QTimer::singleShot(kLoadDelayMs, container_, [this] { load(); });
}

void ModuleBrowserPane::load()
{
    // Before the engine's library is loaded: it looks for the context then.
    shareOpenGLContextsForWebEngine();
    QString error;
    const auto create = reinterpret_cast<WebPaneFactory>(resolveModuleFunction(modulePath_, kWebPaneFactory, &error));
    if (!create) {
        fail(error);
        return;
    }
    disableWebEngineSandboxWhenRoot();
    quietWebEngineStartMessages();
    inner_.reset(create(container_));
    if (!inner_ || !inner_->widget()) {
        inner_.reset();
        fail(QStringLiteral("%1 made no pane").arg(modulePath_));
        return;
    }
    container_->layout()->addWidget(inner_->widget());
    inner_->setVisible(true); // our own widget carries the visibility
    inner_->onLoadFinished = [this](bool ok) {
        if (onLoadFinished)
            onLoadFinished(ok);
    };
    if (pending_) {
        inner_->navigate(*pending_);
        pending_.reset();
    } else if (pendingRefresh_) {
        inner_->refresh();
    }
    pendingRefresh_ = false;
}

void ModuleBrowserPane::fail(const QString& why)
{
    failed_ = true;
    failure_ = why;
    qWarning("korvane: the web pane is not available (%s)", qPrintable(why));
    const bool hadPage = pending_.has_value();
    pending_.reset();
    pendingRefresh_ = false;
    // The page that waited can never be shown.
    if (hadPage && onLoadFinished)
        onLoadFinished(false);
}

void ModuleBrowserPane::navigate(const QString& urlOrAboutPage)
{
    if (inner_) {
        inner_->navigate(urlOrAboutPage);
        return;
    }
    if (failed_)
        return;
    pending_ = urlOrAboutPage;
    pendingRefresh_ = false;
    scheduleLoad();
}

void ModuleBrowserPane::refresh()
{
    if (inner_) {
        inner_->refresh();
        return;
    }
    if (failed_)
        return;
    if (!pending_)
        pendingRefresh_ = true;
    scheduleLoad();
}

bool ModuleBrowserPane::busy() const
{
    if (inner_)
        return inner_->busy();
    return !failed_ && (pending_.has_value() || pendingRefresh_);
}

void ModuleBrowserPane::setVisible(bool visible)
{
    visible_ = visible;
    if (container_)
        container_->setVisible(visible);
}

void ModuleBrowserPane::setGeometry(const QRect& r)
{
    if (container_)
        container_->setGeometry(r);
}

QRect ModuleBrowserPane::geometry() const { return container_ ? container_->geometry() : QRect(); }

} // namespace korvane
