// The program's browser pane: the web engine's pane in its module, loaded a
// moment after the first need, and an empty pane that never blocks when the
// module cannot be used. This test program does not link the web engine.
#include "platform/web_pane_module.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace korvane;

namespace {

constexpr int kLoadTimeoutMs = 60000;

bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QString realModule() { return QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kWebPaneModuleFile); }

TEST(ModuleBrowserPane, LoadsTheEngineOnlyAfterTheFirstNeedAndShowsThePage)
{
    ASSERT_TRUE(QFile::exists(realModule()));
    // The context the engine shares is not made with the application: on X
    // that alone costs more than the whole start of the table.
    if (!webEngineMapped()) {
        EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    }
    QWidget window;
    window.resize(400, 300);
    ModuleBrowserPane pane(&window, realModule());
    ASSERT_NE(pane.widget(), nullptr);
    EXPECT_EQ(pane.widget()->parentWidget(), &window);
    EXPECT_EQ(pane.widget()->objectName(), QStringLiteral("WebBrowser1"));
    EXPECT_TRUE(pane.isVisible());
    EXPECT_FALSE(pane.busy());
    pane.setGeometry(QRect(1, 1, 398, 220));
    EXPECT_EQ(pane.geometry(), QRect(1, 1, 398, 220));
    window.show();
    QTest::qWait(50);
    EXPECT_FALSE(webEngineMapped()); // a pane nobody navigated costs nothing

    std::vector<bool> finished;
    pane.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
    pane.refresh();
    pane.navigate(QStringLiteral("about:<p>Bonjour</p>"));
    EXPECT_TRUE(pane.busy());
    EXPECT_EQ(pane.inner(), nullptr);
    EXPECT_FALSE(webEngineMapped());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.inner() != nullptr || pane.failed(); }, kLoadTimeoutMs));
    ASSERT_FALSE(pane.failed()) << qPrintable(pane.failure());
    EXPECT_GE(t.elapsed(), ModuleBrowserPane::kLoadDelayMs - 20);
    EXPECT_TRUE(webEngineMapped());
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr); // made before the engine looked for it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.busy(); }, kLoadTimeoutMs));
    EXPECT_EQ(finished, std::vector<bool>({true}));

    // The engine's view draws in a window of its own, embedded in the pane's
    // window at the pane's place, and keeps the pane's visibility.
    QWidget* view = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (QByteArray(w->metaObject()->className()) == "QWebEngineView")
            view = w;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, kLoadTimeoutMs));
    EXPECT_NE(view->window(), &window);
    ASSERT_NE(view->window()->windowHandle(), nullptr);
    EXPECT_TRUE(window.windowHandle()->isAncestorOf(view->window()->windowHandle()));
    EXPECT_EQ(view->window()->geometry(), QRect(1, 1, 398, 220));
    pane.setVisible(false);
    EXPECT_FALSE(pane.isVisible());
    EXPECT_FALSE(pane.widget()->isVisible());
    EXPECT_FALSE(view->isVisible());
    pane.setVisible(true);
    EXPECT_TRUE(view->isVisible());
}

TEST(ModuleBrowserPane, AModuleThatCannotBeUsedLeavesAnEmptyPaneThatNeverBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile notALibrary(dir.filePath(QStringLiteral("garbage.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object");
    notALibrary.close();
    // The Qt library itself: a real library, without the factory.
    const QString withoutFactory = QStringLiteral(KORVANE_QTCORE_LIBRARY);
    for (const QString& path : {dir.filePath(QStringLiteral("missing.so")), notALibrary.fileName(), withoutFactory}) {
        SCOPED_TRACE(qPrintable(path));
        QWidget window;
        ModuleBrowserPane pane(&window, path);
        std::vector<bool> finished;
        pane.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
        pane.navigate(QStringLiteral("about:<p>Bonjour</p>"));
        EXPECT_TRUE(pane.busy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.busy(); }, 10000));
        EXPECT_TRUE(pane.failed());
        EXPECT_EQ(pane.inner(), nullptr);
        EXPECT_EQ(finished, std::vector<bool>({false}));
        // Later calls are harmless and never busy.
        pane.refresh();
        pane.navigate(QStringLiteral("http://127.0.0.1:9/"));
        EXPECT_FALSE(pane.busy());
        pane.setVisible(false);
        EXPECT_FALSE(pane.widget()->isVisible());
        pane.setGeometry(QRect(2, 3, 40, 50));
        EXPECT_EQ(pane.geometry(), QRect(2, 3, 40, 50));
        EXPECT_EQ(finished.size(), 1u);
    }
}

} // namespace
