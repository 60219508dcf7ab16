#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SettingsStore, WholeNumberTexts) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"1", 1},           {"0", 0},
      {"2", 2},           {"-3", -3},
      {"+5", 5},          {"  7", 7},
      {"7 ", std::nullopt}, {"oui", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt},
      {"$1F", 31},        {"0x10", 16},
      {"1e3", std::nullopt}, {"12abc", std::nullopt},
      {"2147483647", 2147483647}, {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsStore::parseWholeNumber(QString::fromUtf8(c.text)), c.value) << c.text;
  // A digit of another script is not a whole number here.
  EXPECT_EQ(SettingsStore::parseWholeNumber(QStringLiteral("１")), std::nullopt);
}

TEST(SettingsStore, YesNoAndNumbersFallBackToTheDefault) {
  MemorySettingsStore store;
  store.writeString("Options", "Sound", "2");
  store.writeString("Options", "Music", "0");
  store.writeString("Options", "coupe", "vrai");
  store.writeString("Options", "valeurprise", "abc");
  store.writeInt("Options", "pointspartie", 1500);

  EXPECT_TRUE(store.readBool("Options", "Sound", false));
  EXPECT_FALSE(store.readBool("Options", "Music", true));
  EXPECT_TRUE(store.readBool("Options", "coupe", true));
  EXPECT_FALSE(store.readBool("Options", "coupe", false));
  EXPECT_TRUE(store.readBool("Options", "missing", true));
  EXPECT_FALSE(store.readBool("Nowhere", "Sound", false));
  EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 50);
  EXPECT_EQ(store.readInt("Options", "pointspartie", 500), 1500);
  EXPECT_EQ(store.readString("NOMS", "JOUEUR 1", "JOUEUR"), "JOUEUR");

  store.writeBool("Options", "battu", true);
  store.writeBool("Options", "Douze", false);
  EXPECT_EQ(store.read("Options", "battu"), QString("1"));
  EXPECT_EQ(store.read("Options", "Douze"), QString("0"));
  EXPECT_EQ(store.read("Options", "pointspartie"), QString("1500"));
}

TEST(SettingsStore, NamesCompareWithoutRegardToCase) {
  MemorySettingsStore store;
  store.writeBool("Options", "Sound", false);
  store.writeInt("Options", "ValeurPrise", 80);
  EXPECT_FALSE(store.readBool("options", "sound", true));
  EXPECT_EQ(store.readInt("OPTIONS", "valeurprise", 50), 80);

  // Writing under another spelling replaces the value, keeping one entry.
  store.writeBool("options", "SOUND", true);
  EXPECT_TRUE(store.readBool("Options", "Sound", false));
  EXPECT_EQ(store.document().sections(), QStringList({"Options"}));
  EXPECT_EQ(store.document().names("Options"), QStringList({"Sound", "ValeurPrise"}));
}

TEST(SettingsStore, MemoryStoreCanRefuseWrites) {
  MemorySettingsStore store;
  store.setWritable(false);
  EXPECT_FALSE(store.writeString("NOMS", "JOUEUR 3", "ANNE"));
  EXPECT_EQ(store.readString("NOMS", "JOUEUR 3", "PARTENAIRE"), "PARTENAIRE");
}

class IniStore : public ::testing::Test {
protected:
  QString path() const { return dir.filePath("cfg/VELMORA/KORVANE 2.ini"); }
  void writeFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
};

TEST_F(IniStore, AwkwardValuesSurviveAWriteAndARead) {
  const QString values[] = {
      QStringLiteral("a=b=c"),
      QStringLiteral("Zoé Ærø 漢字 ♠"),
      QStringLiteral("  blanks both sides  "),
      QStringLiteral("back\\slash\\n not a newline"),
      QStringLiteral("two\nlines\r\n"),
      QStringLiteral("[Options]"),
      QStringLiteral("; not a comment"),
      QStringLiteral("\"quoted\""),
      QString(),
  };
  {
    IniSettingsStore store(path());
    int i = 0;
    for (const auto& v : values)
      EXPECT_TRUE(store.writeString("Score", QString("rang_%1").arg(i++), v));
    EXPECT_TRUE(store.writeString("NOMS", "JOUEUR 1", QStringLiteral("JOSÉ")));
  }
  IniSettingsStore again(path());
  int i = 0;
  for (const auto& v : values) {
    const auto got = again.read("score", QString("RANG_%1").arg(i++));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, v);
  }
  EXPECT_EQ(again.readString("noms", "joueur 1", "JOUEUR"), QStringLiteral("JOSÉ"));
}

TEST_F(IniStore, ReadsAHandWrittenFile) {
  writeFile("; comment\r\n[options]\r\nsound=0\r\n  Pointspartie = 1000\r\nsound=1\r\n"
            "orphan line\r\n[Version]\r\nV=2.41\r\n");
  IniSettingsStore store(path());
  EXPECT_FALSE(store.readBool("Options", "Sound", true));  // the first of duplicates
  EXPECT_EQ(store.readString("Options", "pointspartie", ""), QString(" 1000"));
  EXPECT_EQ(store.readInt("Options", "PointsPartie", 500), 1000);
  EXPECT_EQ(store.readString("version", "v", ""), QString("2.41"));
}

TEST_F(IniStore, GarbageFileGivesDefaults) {
  QByteArray junk;
  for (int i = 0; i < 4096; ++i)
    junk.append(static_cast<char>((i * 7919) & 0xFF));
  writeFile(junk);
  IniSettingsStore store(path());
  EXPECT_TRUE(store.readBool("Options", "Sound", true));
  EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 50);
  EXPECT_TRUE(store.writeBool("Options", "Sound", false));
  EXPECT_FALSE(IniSettingsStore(path()).readBool("Options", "Sound", true));
}

TEST_F(IniStore, SeesChangesMadeByAnotherStoreOnTheSameFile) {
  IniSettingsStore a(path());
  IniSettingsStore b(path());
  EXPECT_TRUE(a.writeInt("Options", "valeurprise", 60));
  EXPECT_EQ(b.readInt("Options", "valeurprise", 50), 60);
  EXPECT_TRUE(b.writeInt("Options", "pointspartie", 700));
  EXPECT_TRUE(a.writeInt("Options", "valeurprise", 70));  // keeps b's value
  IniSettingsStore c(path());
  EXPECT_EQ(c.readInt("Options", "valeurprise", 0), 70);
  EXPECT_EQ(c.readInt("Options", "pointspartie", 0), 700);
}

TEST_F(IniStore, UnwritableFileReportsFalseAndKeepsTheValueForTheRun) {
  // The folder that should hold the file is a plain file: nothing can be
  // created there, whatever the user's rights.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  IniSettingsStore store(dir.filePath("blocker/KORVANE 2.ini"));
  EXPECT_FALSE(store.writeBool("Options", "fullscreen", true));
  EXPECT_TRUE(store.readBool("Options", "fullscreen", false));
  EXPECT_EQ(IniSettingsStore(dir.filePath("blocker/KORVANE 2.ini"))
                .readBool("Options", "fullscreen", false),
            false);
}

TEST_F(IniStore, ABatchWritesTheFileOnceAtItsCommit) {
  IniSettingsStore store(path());
  ASSERT_TRUE(store.writeInt("Options", "valeurprise", 60));
  {
    SettingsBatch outer(store);
    EXPECT_TRUE(store.writeInt("Options", "valeurprise", 70));
    {
      SettingsBatch inner(store);
      EXPECT_TRUE(store.writeString("NOMS", "JOUEUR 1", "ZOÉ"));
      EXPECT_TRUE(inner.commit());
    }
    // The file still holds what stood before the batch; this store reads its own values.
    EXPECT_EQ(IniSettingsStore(path()).readInt("Options", "valeurprise", 0), 60);
    EXPECT_EQ(store.readInt("options", "VALEURPRISE", 0), 70);
    EXPECT_EQ(store.readString("noms", "joueur 1", ""), QStringLiteral("ZOÉ"));
    EXPECT_TRUE(outer.commit());
  }
  IniSettingsStore again(path());
  EXPECT_EQ(again.readInt("Options", "valeurprise", 0), 70);
  EXPECT_EQ(again.readString("NOMS", "JOUEUR 1", ""), QStringLiteral("ZOÉ"));

  // A batch left without commit still stores its values at the end of its scope.
  { SettingsBatch batch(store); store.writeInt("Options", "pointspartie", 1000); }
  EXPECT_EQ(IniSettingsStore(path()).readInt("Options", "pointspartie", 0), 1000);
}

TEST_F(IniStore, AnotherStoresChangeIsSeenAtTheBatchStartAndKept) {
  IniSettingsStore a(path());
  IniSettingsStore b(path());
  ASSERT_TRUE(b.writeInt("Options", "pointspartie", 700));
  SettingsBatch batch(a);
  EXPECT_TRUE(a.writeInt("Options", "valeurprise", 80));
  EXPECT_EQ(a.readInt("Options", "pointspartie", 0), 700);
  EXPECT_TRUE(batch.commit());
  IniSettingsStore c(path());
  EXPECT_EQ(c.readInt("Options", "pointspartie", 0), 700);
  EXPECT_EQ(c.readInt("Options", "valeurprise", 0), 80);
}

TEST_F(IniStore, ABatchThatCannotBeStoredReportsFalseAtItsCommitAndKeepsTheValues) {
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  IniSettingsStore store(dir.filePath("blocker/KORVANE 2.ini"));
  SettingsBatch batch(store);
  store.writeBool("Options", "fullscreen", true);
  store.writeInt("Options", "valeurprise", 90);
  EXPECT_FALSE(batch.commit());
  EXPECT_TRUE(store.readBool("Options", "fullscreen", false));
  EXPECT_EQ(store.readInt("Options", "valeurprise", 0), 90);
  EXPECT_FALSE(QFile::exists(dir.filePath("blocker/KORVANE 2.ini")));
}

TEST(IniStoreLocation, OneFilePerUserUnderTheConfigFolder) {
  const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(home.isEmpty()) << "tests run with a private XDG_CONFIG_HOME";
  EXPECT_EQ(IniSettingsStore().filePath(), home + "/VELMORA/KORVANE 2.ini");
}

}  // namespace
