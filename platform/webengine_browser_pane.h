#pragma once
// The real browser pane over Qt WebEngine (its own library, korvane_browser,
// so that only the program and its own tests link the web engine).

#include "platform/browser_pane.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

class QWebEngineView;

class WebEngineBrowserPane : public BrowserPane {
public:
  // The pane is a child of parent; the web view inside it is made only when
  // first needed, after the event loop has had a turn, so that the engine's
  // start never stands between the program's start and its first frame.
  explicit WebEngineBrowserPane(QWidget* parent);
  ~WebEngineBrowserPane() override;

  // Call before the QApplication exists: shares OpenGL contexts as the web
  // engine wants, and, only when running as root, disables the engine's
  // sandbox, which refuses to start as root.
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
  void load(const QString& urlOrAboutPage);

  QPointer<QWidget> container_;
  QWebEngineView* view_ = nullptr;
  bool creationScheduled_ = false;
  std::optional<QString> pending_;
  bool pendingRefresh_ = false;
  static constexpr qint64 kStartGraceMs = 10000;
  bool loading_ = false;
  QElapsedTimer sinceLoad_;
  bool visible_ = true;
};
