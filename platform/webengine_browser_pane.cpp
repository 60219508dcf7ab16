#include "platform/webengine_browser_pane.h"

#include "platform/program_folder.h"
#include "platform/web_pane_module.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

void WebEngineBrowserPane::prepareApplication() { prepareWebPaneApplication(); }

WebEngineBrowserPane::WebEngineBrowserPane(QWidget* parent, int viewDelayMs)
    : container_(new QWidget(parent)), viewDelayMs_(viewDelayMs) {
  container_->setObjectName(QStringLiteral("WebBrowser1"));
  auto* layout = new QVBoxLayout(container_);
  layout->setContentsMargins(0, 0, 0, 0);
  container_->setVisible(visible_);
}

WebEngineBrowserPane::~WebEngineBrowserPane() {
  // The view's handlers refer to this pane: the widgets go with it.
  delete container_.data();
}

void WebEngineBrowserPane::ensureView() {
  if (view_ || creationScheduled_ || !container_)
    return;
  creationScheduled_ = true;
  QTimer::singleShot(viewDelayMs_, container_, [this] {
    disableWebEngineSandboxWhenRoot();
    view_ = new QWebEngineView(container_);
    container_->layout()->addWidget(view_);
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

void WebEngineBrowserPane::load(const QString& urlOrAboutPage) {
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
      loading_ = false;  // nothing will load, nothing to wait for
      return;
    }
    view_->setUrl(url);
  }
}

void WebEngineBrowserPane::navigate(const QString& urlOrAboutPage) {
  if (view_) {
    load(urlOrAboutPage);
    return;
  }
  pending_ = urlOrAboutPage;
  pendingRefresh_ = false;
  ensureView();
}

void WebEngineBrowserPane::refresh() {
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

bool WebEngineBrowserPane::busy() const {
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

void WebEngineBrowserPane::setVisible(bool visible) {
  visible_ = visible;
  if (container_)
    container_->setVisible(visible);
}

void WebEngineBrowserPane::setGeometry(const QRect& r) {
  if (container_)
    container_->setGeometry(r);
}

QRect WebEngineBrowserPane::geometry() const {
  return container_ ? container_->geometry() : QRect();
}
