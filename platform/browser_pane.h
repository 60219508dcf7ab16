#pragma once
// The embedded web-browser pane of the main window (the help pages and the
// score request). The program only navigates it; it never reads a page.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace korvane {

class BrowserPane {
public:
    virtual ~BrowserPane() = default;

    // A web address, or "about:" followed by HTML, shown as that page; such a
    // page may use pictures from the program folder by their file paths.
    virtual void navigate(const QString& urlOrAboutPage) = 0;
    virtual void refresh() = 0;
    // True from a navigation or refresh until its page has finished loading.
    virtual bool busy() const = 0;

    // The pane's own visibility, whether or not its window is shown yet;
    // a new pane is visible.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setGeometry(const QRect& r) = 0;
    virtual QRect geometry() const = 0;
    virtual QWidget* widget() = 0;

    // Called when a page has finished loading; false when it could not be
    // reached. Optional.
    std::function<void(bool ok)> onLoadFinished;

    // "about:<html>" -> true and the HTML; anything else -> false.
    static bool splitAboutPage(const QString& text, QString* html);
};

// Tests: records what the pane was asked to do. busy() can be made to answer
// true a given number of times, to drive the loops that wait on it.
class RecordingBrowserPane : public BrowserPane {
public:
    RecordingBrowserPane();
    ~RecordingBrowserPane() override;

    void navigate(const QString& urlOrAboutPage) override;
    void refresh() override;
    bool busy() const override;
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void setGeometry(const QRect& r) override { geometry_ = r; }
    QRect geometry() const override { return geometry_; }
    // A plain widget, made on first use (needs a QApplication).
    QWidget* widget() override;

    // Every navigation, in order.
    QStringList navigations() const { return navigations_; }
    // Navigations and refreshes in order, a refresh written as "refresh".
    QStringList log() const { return log_; }
    QString lastNavigation() const { return navigations_.isEmpty() ? QString() : navigations_.last(); }
    int refreshes() const { return refreshes_; }
    int busyReads() const { return busyReads_; }
    // The next n readings of busy() answer true.
    void setBusyReads(int n) { busyLeft_ = n; }
    void clear();

private:
    QStringList navigations_;
    QStringList log_;
    int refreshes_ = 0;
    mutable int busyLeft_ = 0;
    mutable int busyReads_ = 0;
    bool visible_ = true;
    QRect geometry_;
    std::unique_ptr<QWidget> widget_;
};

} // namespace korvane
