#include "platform/program_folder.h"
#include "platform/webengine_browser_pane.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

constexpr int kLoadTimeoutMs = 60000;

TEST(WebEngineBrowserPane, AboutPageShowsHtmlWithAPictureOfTheProgramFolder)
{
    // A picture beside the program, reached by its file path as the help
    // pages reach intro.gif and splash.jpg.
    const QString picture = programFolder() + "browser_test_picture.png";
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(picture));

    QWidget window;
    window.resize(400, 300);
    WebEngineBrowserPane pane(&window);
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.view(), nullptr); // nothing of the engine at creation
    EXPECT_FALSE(pane.busy());
    pane.setGeometry(QRect(1, 1, 398, 220));
    EXPECT_EQ(pane.geometry(), QRect(1, 1, 398, 220));
    window.show();

    std::vector<bool> finished;
    pane.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
    pane.navigate("about:<BODY BGCOLOR=black><CENTER><img src=\"" + picture + "\" /></CENTER><p id=t>Bonjour</p>");
    EXPECT_EQ(pane.view(), nullptr); // made after the event loop has had a turn
    EXPECT_TRUE(pane.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.busy(); }, kLoadTimeoutMs));
    ASSERT_NE(pane.view(), nullptr);
    ASSERT_EQ(finished, std::vector<bool>({true}));

    QString text;
    pane.view()->page()->toPlainText([&](const QString& t) { text = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, kLoadTimeoutMs));
    EXPECT_TRUE(text.contains("Bonjour"));

    int width = -1;
    pane.view()->page()->runJavaScript("document.images.length ? document.images[0].naturalWidth : -2",
                                       [&](const QVariant& v) { width = v.toInt(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return width != -1; }, kLoadTimeoutMs));
    EXPECT_EQ(width, 7);

    pane.setVisible(false);
    EXPECT_FALSE(pane.isVisible());
    EXPECT_FALSE(pane.widget()->isVisible());
    QFile::remove(picture);
}

TEST(WebEngineBrowserPane, UnreachableServerEndsTheLoadWithFailure)
{
    QWidget window;
    WebEngineBrowserPane pane(&window);
    pane.setVisible(false); // loaded while hidden, as during play
    std::vector<bool> finished;
    pane.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
    pane.refresh(); // nothing to reload yet: must not leave the pane busy
    pane.navigate("http://127.0.0.1:9/index.php?ver=2.41");
    EXPECT_TRUE(pane.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.busy(); }, kLoadTimeoutMs));
    EXPECT_EQ(finished, std::vector<bool>({false}));
}

} // namespace
