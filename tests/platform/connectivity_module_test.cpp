// The program's connection probe: the network information probe in its
// module, loaded at the first question; "not connected" when the module
// cannot be used. This test program does not link Qt Network.
#include "platform/connectivity_module.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

TEST(ModuleConnectionProbe, LoadsTheModuleAtTheFirstQuestion)
{
    const QString module = QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kNetworkModuleFile);
    ASSERT_TRUE(QFile::exists(module));
    ModuleConnectionProbe probe(module);
    EXPECT_FALSE(probe.loaded());
    const bool first = probe.connected();
    ASSERT_TRUE(probe.loaded()) << qPrintable(probe.failure());
    EXPECT_FALSE(probe.failed());
    // The same backend answers every time.
    EXPECT_EQ(probe.connected(), first);
}

TEST(ModuleConnectionProbe, AModuleThatCannotBeUsedAnswersNotConnected)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& path : {dir.filePath(QStringLiteral("missing.so")), QStringLiteral(KORVANE_QTCORE_LIBRARY)}) {
        SCOPED_TRACE(qPrintable(path));
        ModuleConnectionProbe probe(path);
        EXPECT_FALSE(probe.connected());
        EXPECT_TRUE(probe.failed());
        EXPECT_FALSE(probe.loaded());
        EXPECT_FALSE(probe.connected()); // asked once, answered the same ever after
    }
}

} // namespace
