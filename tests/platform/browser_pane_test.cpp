#include "platform/browser_pane.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {

TEST(BrowserPane, AboutPagesAreToldFromAddresses)
{
    QString html;
    EXPECT_TRUE(BrowserPane::splitAboutPage("about:<BODY>x</BODY>", &html));
    EXPECT_EQ(html, "<BODY>x</BODY>");
    EXPECT_TRUE(BrowserPane::splitAboutPage("ABOUT:", &html));
    EXPECT_EQ(html, "");
    EXPECT_FALSE(BrowserPane::splitAboutPage("http://help.example/index.php?ver=2.41", &html));
    EXPECT_FALSE(BrowserPane::splitAboutPage(" about:x", &html));
}

// The help-page load pumps messages while the pane is busy: the double lets a
// test decide how long that lasts and see the order of refresh and navigation.
TEST(RecordingBrowserPane, RecordsAndAnswersBusyAsTold)
{
    RecordingBrowserPane pane;
    EXPECT_TRUE(pane.isVisible());
    pane.refresh();
    pane.navigate("http://help.example/index.php?ver=2.41");
    pane.setBusyReads(3);
    int turns = 0;
    while (pane.busy())
        ++turns;
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(pane.busyReads(), 4);
    EXPECT_EQ(pane.log(), QStringList({"refresh", "http://help.example/index.php?ver=2.41"}));
    EXPECT_EQ(pane.navigations(), QStringList({"http://help.example/index.php?ver=2.41"}));
    EXPECT_EQ(pane.refreshes(), 1);

    pane.setVisible(false);
    pane.setGeometry(QRect(1, 1, 1024, 688));
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.geometry(), QRect(1, 1, 1024, 688));
    EXPECT_NE(pane.widget(), nullptr);
}

} // namespace
