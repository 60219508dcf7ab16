/*
 * The recording pane logs requests and plays a scripted busy state, so waiting loops run without
 * loading a page.
 */
#include "platform/browser_pane.h"

#include <QWidget>

namespace korvane {

bool BrowserPane::splitAboutPage(const QString& text, QString* html)
{
    if (!text.startsWith(QLatin1String("about:"), Qt::CaseInsensitive))
        return false;
    // Skips the six characters of the prefix: "ABOUT:<b>" gives "<b>".
    if (html)
        *html = text.mid(6);
    return true;
}

RecordingBrowserPane::RecordingBrowserPane() = default;
RecordingBrowserPane::~RecordingBrowserPane() = default;

void RecordingBrowserPane::navigate(const QString& urlOrAboutPage)
{
    navigations_ << urlOrAboutPage;
    log_ << urlOrAboutPage;
}

void RecordingBrowserPane::refresh()
{
    ++refreshes_;
    log_ << QStringLiteral("refresh");
}

bool RecordingBrowserPane::busy() const
{
    ++busyReads_;
    // Each reading spends one true answer: after setBusyReads(2) the third is false.
    if (busyLeft_ > 0) {
        --busyLeft_;
        return true;
    }
    return false;
}

QWidget* RecordingBrowserPane::widget()
{
    if (!widget_)
        widget_ = std::make_unique<QWidget>();
    return widget_.get();
}

// Busy answers still owed, visibility and geometry are kept.
void RecordingBrowserPane::clear()
{
    navigations_.clear();
    log_.clear();
    refreshes_ = 0;
    busyReads_ = 0;
}

} // namespace korvane
