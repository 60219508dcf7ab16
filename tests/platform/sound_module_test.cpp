// The program's sound player: the PulseAudio player in its module, loaded
// after the start or at the first sound, and silence when the module cannot
// be used. This test program does not link libpulse.
#include "platform/sound_module.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

bool pulseMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpulse.so");
}

QString realModule() { return QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kSoundModuleFile); }
QString cardSound() { return QStringLiteral(KORVANE_BIN_DIR "/Carte.wav"); }

// First in this program: nothing has loaded libpulse yet.
TEST(ModuleSoundPlayer, LoadsTheModuleAMomentAfterTheStartThenPlaysWithoutWaiting)
{
    ASSERT_TRUE(QFile::exists(realModule()));
    ModuleSoundPlayer player(realModule(), 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(player.loaded());
    EXPECT_FALSE(pulseMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.loaded() || player.failed(); }, 10000));
    ASSERT_TRUE(player.loaded()) << qPrintable(player.failure());
    EXPECT_TRUE(pulseMapped());
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 3; ++i) {
        player.play(cardSound());
        QCoreApplication::processEvents();
    }
    // Generous: this guards against a wait on the device, not a speed budget.
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(ModuleSoundPlayer, TheFirstSoundLoadsTheModuleWhenNoPreloadCameFirst)
{
    ModuleSoundPlayer player(realModule(), -1);
    QTest::qWait(20);
    EXPECT_FALSE(player.loaded());
    player.play(cardSound());
    EXPECT_TRUE(player.loaded()) << qPrintable(player.failure());
}

TEST(ModuleSoundPlayer, AModuleThatCannotBeUsedLeavesTheProgramSilent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile notALibrary(dir.filePath(QStringLiteral("garbage.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object");
    notALibrary.close();
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.so")), notALibrary.fileName(), QStringLiteral(KORVANE_QTCORE_LIBRARY)}) {
        SCOPED_TRACE(qPrintable(path));
        ModuleSoundPlayer player(path, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.failed(); }, 5000));
        EXPECT_FALSE(player.loaded());
        player.play(cardSound());
        player.play(cardSound());
        EXPECT_FALSE(player.loaded());
    }
}

} // namespace
