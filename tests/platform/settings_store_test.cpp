/*
 * Checks how settings are parsed, kept in memory and stored on disk as ini text. Pure text rules
 * are tried on the number parser and on IniDocument, lookups and defaults on the memory store, and
 * everything that touches a file on IniSettingsStore inside a temporary folder. Many file tests
 * open a second store on the same path: a value it reads must have reached the disk, while the
 * first store may hold values that did not. Batches hold the file write back until the outermost
 * one commits or leaves its scope, so the order of scopes in those tests matters.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace korvane;

namespace {

TEST(SettingsStore, WholeNumberTexts)
{
    // An empty optional means the text is refused, which keeps an unreadable text apart from a
    // genuine 0.
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks before the number are accepted, blanks after it are not. Both $ and 0x introduce
    // hexadecimal: $1F is 1 * 16 + 15 = 31. A number outside the range of a 32-bit int is refused,
    // not clamped. The smallest int is spelled -2147483647 - 1 because 2147483648 by itself does
    // not fit an int.
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"2", 2},
        {"-3", -3},
        {"+5", 5},
        {"  7", 7},
        {"7 ", std::nullopt},
        {"oui", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$1F", 31},
        {"0x10", 16},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsStore::parseWholeNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    // A digit of another script is not a whole number here.
    EXPECT_EQ(SettingsStore::parseWholeNumber(QStringLiteral("１")), std::nullopt);
}

TEST(SettingsStore, YesNoAndNumbersFallBackToTheDefault)
{
    MemorySettingsStore store;
    store.writeString("Options", "Sound", "2");
    store.writeString("Options", "Music", "0");
    store.writeString("Options", "coupe", "vrai");
    store.writeString("Options", "valeurprise", "abc");
    store.writeInt("Options", "pointspartie", 1500);

    // Each default is the opposite of the expected answer, so a pass cannot come from the
    // fallback. The text "2" counts as yes: a number need not be 1.
    EXPECT_TRUE(store.readBool("Options", "Sound", false));
    EXPECT_FALSE(store.readBool("Options", "Music", true));
    // "vrai" is not a number, so it decides nothing. Asking with both defaults shows that the
    // answer follows the default instead of being a fixed yes or no.
    EXPECT_TRUE(store.readBool("Options", "coupe", true));
    EXPECT_FALSE(store.readBool("Options", "coupe", false));
    EXPECT_TRUE(store.readBool("Options", "missing", true));
    EXPECT_FALSE(store.readBool("Nowhere", "Sound", false));
    EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 50);
    EXPECT_EQ(store.readInt("Options", "pointspartie", 500), 1500);
    EXPECT_EQ(store.readString("NOMS", "JOUEUR 1", "JOUEUR"), "JOUEUR");

    store.writeBool("Options", "battu", true);
    store.writeBool("Options", "Douze", false);
    // Yes and no are stored as the texts 1 and 0, so a flag can also be read as a number.
    EXPECT_EQ(store.read("Options", "battu"), QString("1"));
    EXPECT_EQ(store.read("Options", "Douze"), QString("0"));
    EXPECT_EQ(store.read("Options", "pointspartie"), QString("1500"));
}

TEST(SettingsStore, NamesCompareWithoutRegardToCase)
{
    MemorySettingsStore store;
    store.writeBool("Options", "Sound", false);
    store.writeInt("Options", "ValeurPrise", 80);
    EXPECT_FALSE(store.readBool("options", "sound", true));
    EXPECT_EQ(store.readInt("OPTIONS", "valeurprise", 50), 80);

    // Writing under another spelling replaces the value, keeping one entry.
    store.writeBool("options", "SOUND", true);
    EXPECT_TRUE(store.readBool("Options", "Sound", false));
    // The spelling of the first write stays, for the section and for the name; later writes under
    // another spelling change the value alone. Names are listed in the order they were first
    // written.
    EXPECT_EQ(store.document().sections(), QStringList({"Options"}));
    EXPECT_EQ(store.document().names("Options"), QStringList({"Sound", "ValeurPrise"}));
}

TEST(SettingsStore, MemoryStoreCanRefuseWrites)
{
    MemorySettingsStore store;
    store.setWritable(false);
    EXPECT_FALSE(store.writeString("NOMS", "JOUEUR 3", "ANNE"));
    // A refused write leaves nothing behind in the memory store, so the default comes back. The
    // file store differs here: it keeps the value for the run even when its file cannot be
    // written.
    EXPECT_EQ(store.readString("NOMS", "JOUEUR 3", "PARTENAIRE"), "PARTENAIRE");
}

// GoogleTest builds a new fixture object for each test, so each starts with its own empty folder,
// which QTemporaryDir removes afterwards.
class IniStore : public ::testing::Test {
protected:
    // The two folders above the file do not exist at first. Tests that save without calling
    // writeFile therefore also require the store to create them.
    QString path() const { return dir.filePath("cfg/VELMORA/KORVANE 2.ini"); }
    // Replaces the whole content, since opening with WriteOnly truncates. The QFile closes on
    // return, so the bytes are on disk before the caller's store reads them. The return type must
    // be void for ASSERT_TRUE to compile here.
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

// Every name and value the writer is given reads back identical, through the
// text and through the file: the characters an ini reader trims, takes for a
// comment, a section or a separator are protected.
TEST_F(IniStore, AwkwardNamesAndValuesReadBackIdentical)
{
    struct Case {
        QString name;
        QString value;
    };
    // Half of a surrogate pair has no valid UTF-8 form. An encoder would replace it, so it
    // survives the file only if the writer escapes it in plain characters.
    const QChar lone[] = {QChar(0xD800)};
    const Case cases[] = {
        {"plain", "a=b=c"},
        {"accents", QStringLiteral("Zoé Ærø 漢字 ♠ 🂡")},
        {"blanks", "  blanks both sides  "},
        {"tab", "\tafter a tab\t"},
        {"backslash", "back\\slash\\n not a newline\\"},
        {"lines", "two\nlines\r\nand a lone\rreturn\r"},
        {"section", "[Options]"},
        {"semicolon", "; not a comment"},
        {"hash", "# not a comment"},
        {"quotes", "\"quoted\""},
        {"empty", QString()},
        {"lone surrogate", QString(lone, 1) + "x"},
        {"escape-like", "\\u00e9 \\uZZZZ"},
        {" leading blank", "1"},
        {"trailing blank ", "2"},
        {"  both  ", "3"},
        {"\tleading tab", "4"},
        {";semicolon first", "5"},
        {"#hash first", "6"},
        {"[bracket first", "7"},
        {"a=b", "8"},
        {"back\\slash", "9"},
        {"new\nline", "10"},
        {QStringLiteral("\u00A0no-break blank"), "11"},
        {QString(lone, 1), "12"},
    };
    IniDocument doc;
    for (const Case& c : cases)
        doc.setValue("Section ; one", c.name, c.value);
    const IniDocument again = IniDocument::parse(doc.toText());
    {
        // The inner scope ends the batch and the store before the file is read again, so the
        // values below can come from nothing but the disk.
        IniSettingsStore store(path());
        SettingsBatch batch(store);
        for (const Case& c : cases)
            store.writeString("Section ; one", c.name, c.value);
        ASSERT_TRUE(batch.commit());
    }
    IniSettingsStore fromFile(path());
    QStringList names;
    for (const Case& c : cases) {
        names << c.name;
        EXPECT_EQ(again.value("section ; ONE", c.name), c.value) << c.name.toStdString();
        EXPECT_EQ(fromFile.read("section ; ONE", c.name), c.value) << c.name.toStdString();
    }
    // Escaped names must come back in their original form and in the order they were set, not just
    // be found by a lookup.
    EXPECT_EQ(again.names("Section ; one"), names);
}

// Plain names and values are written as they always were, so that older
// stores, and the files of older versions, read the same.
TEST(IniText, PlainEntriesAreWrittenAsBefore)
{
    IniDocument doc;
    doc.setValue("Score", "rang_0", "12/03 ; NOUS=1520 ; EUX=980");
    doc.setValue("Options", "Sound", "1");
    doc.setValue("Options", "valeurprise", " 80");
    doc.setValue("NOMS", "JOUEUR 1", "ZOÉ # 1");
    doc.setValue("NOMS", "a;b#c", "x\\y");
    // Only the backslash is changed, to two of them in the file. A semicolon or hash inside a name
    // or value, and the blank in front of 80, stay as they are. An empty line follows each
    // section, the last one included.
    EXPECT_EQ(doc.toText(), QStringLiteral("[Score]\nrang_0=12/03 ; NOUS=1520 ; EUX=980\n\n"
                                           "[Options]\nSound=1\nvaleurprise= 80\n\n"
                                           "[NOMS]\nJOUEUR 1=ZOÉ # 1\na;b#c=x\\\\y\n\n"));
}

// Any of the encodings and line ends a settings file may come in: every one
// reads the same values, and the next write stores them as UTF-8.
TEST_F(IniStore, EncodingsAndLineEnds)
{
    const QString text = QStringLiteral("[NOMS]\nJOUEUR 1=ÉLODIE\nJOUEUR 2=Zoë €\n[Options]\nvaleurprise=80\n");
    // QStringEncoder writes no byte order mark unless asked to, so the mark is put in front by
    // hand.
    const auto utf16 = [&](QStringConverter::Encoding e, QByteArray bom) {
        QStringEncoder enc(e);
        return bom + QByteArray(enc(text));
    };
    // The accented letters have the same byte in Latin-1 and Windows-1252; the euro sign alone
    // differs. The text holds no question mark of its own, so the replacement below touches just
    // that sign.
    QByteArray cp1252 = text.toLatin1();
    cp1252.replace("?", "\x80"); // toLatin1 gives '?' for the euro sign
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // In UTF-16 LE a line feed is the two bytes 0A 00. The explicit lengths in the last row are
    // needed because a plain C string would end at the first zero byte.
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE with its mark", utf16(QStringConverter::Utf16LE, "\xFF\xFE")},
        {"UTF-16 BE with its mark", utf16(QStringConverter::Utf16BE, "\xFE\xFF")},
        {"Windows-1252", cp1252},
        {"CRLF", text.toUtf8().replace("\n", "\r\n")},
        {"CR only", text.toUtf8().replace("\n", "\r")},
        {"CR only, Windows-1252", QByteArray(cp1252).replace("\n", "\r")},
        {"UTF-16 LE, CRLF",
         utf16(QStringConverter::Utf16LE, "\xFF\xFE").replace(QByteArray("\n\0", 2), QByteArray("\r\0\n\0", 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.bytes);
        {
            IniSettingsStore store(path());
            EXPECT_EQ(store.readString("noms", "joueur 1", ""), QStringLiteral("ÉLODIE"));
            EXPECT_EQ(store.readString("noms", "joueur 2", ""), QStringLiteral("Zoë €"));
            EXPECT_EQ(store.readInt("options", "valeurprise", 50), 80);
            // The write makes the store put out the whole file again, which is what brings the
            // converted text to disk for the comparison below.
            ASSERT_TRUE(store.writeBool("Options", "Sound", false));
        }
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // One expected content serves every row: no byte order mark, plain line feeds, and the new
        // entry at the end of the section it belongs to.
        EXPECT_EQ(f.readAll(), QByteArray("[NOMS]\nJOUEUR 1=ÉLODIE\nJOUEUR 2=Zoë €\n\n"
                                          "[Options]\nvaleurprise=80\nSound=0\n\n"));
    }
}

// Thousands of unknown entries are kept and written back at every close, so
// a store may grow: reading and writing stay in proportion to its size. With
// a scan of its section per line this would take hours.
TEST(IniText, AStoreOfHalfAMillionLines)
{
    QString text;
    text.reserve(12 * 1000 * 1000);
    constexpr int kOneSection = 250000; // in one section, every tenth name repeated
    text += "[Grown]\n";
    // Each tenth line repeats the name written five lines earlier, in capitals: i = 9 gives
    // NAME4=dup after name4=4. That leaves 250000 * 9 / 10 = 225000 different names.
    for (int i = 0; i < kOneSection; ++i)
        text += i % 10 == 9 ? QStringLiteral("NAME%1=dup\n").arg(i - 5) : QStringLiteral("name%1=%1\n").arg(i);
    constexpr int kSections = 25000; // of ten entries, each header seen twice
    // The first pass over the sections writes k0 to k4 and the second k5 to k9, so both halves
    // must be merged under one header. For s7 the second visit is i = 25007, which gives k9 the
    // value 25007.
    for (int i = 0; i < 2 * kSections; ++i) {
        text += QStringLiteral("[s%1]\n").arg(i % kSections);
        for (int k = 0; k < 5; ++k)
            text += QStringLiteral("k%1=%2\n").arg(k + 5 * (i / kSections)).arg(i);
    }
    const IniDocument doc = IniDocument::parse(text);
    const QStringList grown = doc.names("grown");
    EXPECT_EQ(grown.size(), kOneSection * 9 / 10);
    EXPECT_EQ(doc.value("Grown", "name4"), QString("4")); // NAME4=dup came later
    EXPECT_EQ(doc.value("Grown", "NAME249998"), QString("249998"));
    EXPECT_EQ(doc.sections().size(), 1 + kSections);
    EXPECT_EQ(doc.names("S24999"), (QStringList{"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}));
    EXPECT_EQ(doc.value("s7", "k9"), QString("25007"));

    const QString written = doc.toText();
    const IniDocument again = IniDocument::parse(written);
    // The first text cannot be compared with the output, as its duplicates and split sections are
    // merged. Written text must however be stable: parsing and writing it again changes nothing.
    EXPECT_EQ(again.toText(), written);
    EXPECT_EQ(again.names("Grown"), grown);
}

TEST_F(IniStore, ReadsAHandWrittenFile)
{
    writeFile("; comment\r\n[options]\r\nsound=0\r\n  Pointspartie = 1000\r\nsound=1\r\n"
              "orphan line\r\n[Version]\r\nV=2.41\r\n");
    IniSettingsStore store(path());
    EXPECT_FALSE(store.readBool("Options", "Sound", true)); // the first of duplicates
    // Blanks around the name are dropped, but the blank after the equals sign belongs to the
    // value. The number still reads as 1000 because the number parser accepts leading blanks.
    EXPECT_EQ(store.readString("Options", "pointspartie", ""), QString(" 1000"));
    EXPECT_EQ(store.readInt("Options", "PointsPartie", 500), 1000);
    EXPECT_EQ(store.readString("version", "v", ""), QString("2.41"));
}

TEST_F(IniStore, GarbageFileGivesDefaults)
{
    QByteArray junk;
    // 7919 is odd, so the low byte runs through all 256 values in each block of 256 steps. The
    // junk thus holds zeros, line ends and invalid UTF-8, and is the same at every run.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) & 0xFF));
    writeFile(junk);
    IniSettingsStore store(path());
    EXPECT_TRUE(store.readBool("Options", "Sound", true));
    EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 50);
    // Junk that can be read within the size limit does not count as damaged: the store may replace
    // it, unlike the files it leaves alone in the tests below.
    EXPECT_TRUE(store.writeBool("Options", "Sound", false));
    EXPECT_FALSE(IniSettingsStore(path()).readBool("Options", "Sound", true));
}

TEST_F(IniStore, SeesChangesMadeByAnotherStoreOnTheSameFile)
{
    // Both stores are made before the file exists, so b can find the 60 below only by looking at
    // the file again when it is asked.
    IniSettingsStore a(path());
    IniSettingsStore b(path());
    EXPECT_TRUE(a.writeInt("Options", "valeurprise", 60));
    EXPECT_EQ(b.readInt("Options", "valeurprise", 50), 60);
    EXPECT_TRUE(b.writeInt("Options", "pointspartie", 700));
    // A save writes the whole file. Store a must therefore take in b's newer entry first, or its
    // own older copy would erase the 700.
    EXPECT_TRUE(a.writeInt("Options", "valeurprise", 70)); // keeps b's value
    IniSettingsStore c(path());
    EXPECT_EQ(c.readInt("Options", "valeurprise", 0), 70);
    EXPECT_EQ(c.readInt("Options", "pointspartie", 0), 700);
}

TEST_F(IniStore, UnwritableFileReportsFalseAndKeepsTheValueForTheRun)
{
    // The folder that should hold the file is a plain file: nothing can be
    // created there, whatever the user's rights.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore store(dir.filePath("blocker/KORVANE 2.ini"));
    EXPECT_FALSE(store.writeBool("Options", "fullscreen", true));
    EXPECT_TRUE(store.readBool("Options", "fullscreen", false));
    // A fresh store on the same path shows that the value lived in the first store's memory alone.
    EXPECT_EQ(IniSettingsStore(dir.filePath("blocker/KORVANE 2.ini")).readBool("Options", "fullscreen", false), false);
}

TEST_F(IniStore, ABatchWritesTheFileOnceAtItsCommit)
{
    IniSettingsStore store(path());
    ASSERT_TRUE(store.writeInt("Options", "valeurprise", 60));
    {
        SettingsBatch outer(store);
        EXPECT_TRUE(store.writeInt("Options", "valeurprise", 70));
        {
            // The inner commit answers true although nothing is on disk yet. Just the outermost
            // batch writes, as the read of 60 through a separate store shows.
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
    {
        SettingsBatch batch(store);
        store.writeInt("Options", "pointspartie", 1000);
    }
    EXPECT_EQ(IniSettingsStore(path()).readInt("Options", "pointspartie", 0), 1000);
}

TEST_F(IniStore, AnotherStoresChangeIsSeenAtTheBatchStartAndKept)
{
    IniSettingsStore a(path());
    IniSettingsStore b(path());
    // Written after a was made but before its batch begins, so a has to refresh from the file at
    // the batch start or at a later read.
    ASSERT_TRUE(b.writeInt("Options", "pointspartie", 700));
    SettingsBatch batch(a);
    EXPECT_TRUE(a.writeInt("Options", "valeurprise", 80));
    EXPECT_EQ(a.readInt("Options", "pointspartie", 0), 700);
    EXPECT_TRUE(batch.commit());
    IniSettingsStore c(path());
    EXPECT_EQ(c.readInt("Options", "pointspartie", 0), 700);
    EXPECT_EQ(c.readInt("Options", "valeurprise", 0), 80);
}

TEST_F(IniStore, ABatchThatCannotBeStoredReportsFalseAtItsCommitAndKeepsTheValues)
{
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniSettingsStore store(dir.filePath("blocker/KORVANE 2.ini"));
    SettingsBatch batch(store);
    store.writeBool("Options", "fullscreen", true);
    store.writeInt("Options", "valeurprise", 90);
    // Inside a batch the single writes do not tell whether the file could be stored; the result of
    // the commit does.
    EXPECT_FALSE(batch.commit());
    EXPECT_TRUE(store.readBool("Options", "fullscreen", false));
    EXPECT_EQ(store.readInt("Options", "valeurprise", 0), 90);
    EXPECT_FALSE(QFile::exists(dir.filePath("blocker/KORVANE 2.ini")));
}

// What the path leads to, made in the test's folder.
enum class Kind { Link, Fifo, Big, AtLimit, Directory, Unreadable, Dangling, FolderIsFile, LinkToFile };

// The columns damaged and saved are independent. A dangling link or a missing folder leaves no
// content to protect, so it is not damaged, yet the save still fails because there is nowhere to
// write.
struct Damaged {
    const char* what;
    Kind kind;
    bool damaged;  // damagedFileLeftAlone(): the file is kept as found
    int threshold; // read at the start: 80 when the file was read, else the default 50
    bool saved;    // the next write reaches the file
};

// Every damaged store starts on the defaults and leaves the file as it
// found it; the ones that can be read are read.
TEST_F(IniStore, DamagedAndOddFiles)
{
    const QByteArray settings = "[Options]\nvaleurprise=80\n";
    // Pads to exactly the given size: the 25 bytes of settings, then size - 26 semicolons and a
    // line feed. The filler is a single comment line, so the value 80 stays readable at the limit.
    const auto padded = [&](qint64 size) { return settings + QByteArray(size - settings.size() - 1, ';') + '\n'; };
    const Damaged cases[] = {
        {"link to /dev/zero", Kind::Link, true, 50, false},
        {"FIFO", Kind::Fifo, true, 50, false},
        {"one byte over the limit", Kind::Big, true, 50, false},
        {"exactly at the limit", Kind::AtLimit, false, 80, true},
        {"directory", Kind::Directory, true, 50, false},
        {"unreadable", Kind::Unreadable, true, 50, false},
        {"dangling link", Kind::Dangling, false, 50, false},
        {"its folder is a file", Kind::FolderIsFile, false, 50, false},
        {"link to a good file", Kind::LinkToFile, false, 80, true},
    };
    // Each case that runs gets a numbered folder of its own, so the listing at the end shows that
    // case's files alone.
    int n = 0;
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == Kind::Unreadable && ::geteuid() == 0)
            continue; // root reads whatever the mode says
        const QString folder = dir.filePath(QString::number(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        QString file = folder + "/KORVANE 2.ini";
        // Taken before the switch may point file elsewhere; the FIFO is created and later
        // inspected under this name.
        const QByteArray fileName = QFile::encodeName(file);
        QByteArray content; // what a plain file holds before the run
        switch (c.kind) {
        // /dev/zero never ends, and a plain open of a FIFO without a writer blocks. A store that
        // simply opened and read to the end would hang on these two rows instead of failing.
        case Kind::Link: ASSERT_TRUE(QFile::link("/dev/zero", file)); break;
        case Kind::Fifo: ASSERT_EQ(::mkfifo(fileName.constData(), 0600), 0); break;
        case Kind::Big: content = padded(IniSettingsStore::kMaxFileBytes + 1); break;
        case Kind::AtLimit: content = padded(IniSettingsStore::kMaxFileBytes); break;
        case Kind::Directory: ASSERT_TRUE(QDir().mkpath(file)); break;
        case Kind::Unreadable: content = settings; break;
        case Kind::Dangling: ASSERT_TRUE(QFile::link(folder + "/nowhere/KORVANE 2.ini", file)); break;
        // The braces are required: without them the later case labels would jump over the
        // initialisation of blocker.
        case Kind::FolderIsFile: {
            QFile blocker(folder + "/VELMORA");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            file = folder + "/VELMORA/KORVANE 2.ini";
            break;
        }
        case Kind::LinkToFile:
            ASSERT_TRUE(QFile::link(folder + "/elsewhere.ini", file));
            file = folder + "/elsewhere.ini"; // the content goes to the target
            content = settings;
            break;
        }
        // Empty content marks the cases where the path is no plain file with known bytes. Writing
        // here would follow the link to a device or block on the FIFO.
        if (!content.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (c.kind == Kind::Unreadable)
            QFile::setPermissions(file, QFileDevice::WriteOwner);
        // For a link to a good file the store is given the link, while file stays on the target,
        // where the content is checked afterwards.
        const QString storePath = c.kind == Kind::LinkToFile ? folder + "/KORVANE 2.ini" : file;

        IniSettingsStore store(storePath);
        EXPECT_EQ(store.readInt("Options", "valeurprise", 50), c.threshold);
        EXPECT_EQ(store.damagedFileLeftAlone(), c.damaged);
        EXPECT_EQ(store.writeInt("Options", "pointspartie", 700), c.saved);
        // Holds for every row, damaged or not: a failed save costs the value at the end of the
        // run, not during it.
        EXPECT_EQ(store.readInt("Options", "pointspartie", 500), 700); // kept for the run
        EXPECT_EQ(store.filePath(), storePath);

        // What was there is there still; only a saved store changed its file.
        const QFileInfo after(storePath);
        switch (c.kind) {
        case Kind::Link: EXPECT_EQ(after.symLinkTarget(), "/dev/zero"); break;
        // lstat looks at the entry itself without opening it, so checking the FIFO cannot block.
        case Kind::Fifo: {
            struct stat st;
            ASSERT_EQ(::lstat(fileName.constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
            break;
        }
        case Kind::Directory: EXPECT_TRUE(after.isDir()); break;
        case Kind::Dangling:
            // isSymLink looks at the link and exists at its target. Together they show that the
            // link is still there and that no file was created behind it.
            EXPECT_TRUE(after.isSymLink());
            EXPECT_FALSE(after.exists());
            break;
        case Kind::FolderIsFile: EXPECT_TRUE(QFileInfo(folder + "/VELMORA").isFile()); break;
        case Kind::LinkToFile:
            // Renaming a new file onto the link's own name would replace the link with a plain
            // file, so a save has to reach the target instead.
            EXPECT_TRUE(after.isSymLink()); // still the user's link
            break;
        default: break;
        }
        if (!content.isEmpty()) {
            // The unreadable case took away read permission, which the test itself needs to
            // compare the bytes.
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // A saved file is written out from its entries, so the long comment line of the case
            // at the limit is gone from the expected text.
            if (c.saved)
                EXPECT_EQ(f.readAll(), "[Options]\nvaleurprise=80\npointspartie=700\n\n");
            else
                EXPECT_EQ(f.readAll(), content);
        }
        // Nothing but what the test made.
        const QStringList expected = c.kind == Kind::LinkToFile     ? QStringList{"KORVANE 2.ini", "elsewhere.ini"}
                                     : c.kind == Kind::FolderIsFile ? QStringList{"VELMORA"}
                                                                    : QStringList{"KORVANE 2.ini"};
        // QDir::System is needed for FIFOs and broken links to be listed at all, and QDir::Hidden
        // would reveal a temporary file with a leading dot.
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            expected);
    }
}

// A file that becomes readable again is read again, and saved.
TEST_F(IniStore, ADamagedFileReplacedDuringTheRunIsReadAgain)
{
    writeFile(QByteArray(IniSettingsStore::kMaxFileBytes + 10, ';'));
    IniSettingsStore store(path());
    EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 50);
    EXPECT_TRUE(store.damagedFileLeftAlone());
    // The same store object must notice the new content, clear its damaged mark and allow saving
    // again, all without being reopened.
    writeFile("[Options]\nvaleurprise=90\n");
    EXPECT_EQ(store.readInt("Options", "valeurprise", 50), 90);
    EXPECT_FALSE(store.damagedFileLeftAlone());
    EXPECT_TRUE(store.writeInt("Options", "pointspartie", 700));
}

// A save killed before its rename leaves our temporary file beside the
// store; the next save removes it, and nothing else.
TEST_F(IniStore, TheNextSaveRemovesOurLeftoverTemporaries)
{
    writeFile("[Options]\nvaleurprise=80\n");
    const QString folder = QFileInfo(path()).absolutePath();
    // The pattern is the store's full file name, then .tmp- and exactly six letters or digits.
    // Each name in the next list breaks one part of it and must stay.
    const QStringList ours{"KORVANE 2.ini.tmp-Ab12Cd", "KORVANE 2.ini.tmp-zzzzzz"};
    const QStringList others{
        "KORVANE 2.ini.backup",      // the user's own copy
        "KORVANE 2.ini.tmp-Ab12C",   // five letters
        "KORVANE 2.ini.tmp-Ab12Cde", // seven
        "KORVANE 2.ini.tmp-Ab 2Cd",  // not mkstemp's letters
        "other.ini.tmp-Ab12Cd",      // another file's
        "KORVANE 2.ini.tmp-",
    };
    for (const QString& name : ours + others) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Options]\n");
    }
    // This name fits the pattern completely, so nothing but its being a folder keeps it.
    ASSERT_TRUE(QDir().mkdir(folder + "/KORVANE 2.ini.tmp-Dir123")); // not a file
    IniSettingsStore store(path());
    ASSERT_TRUE(store.writeInt("Options", "pointspartie", 700));
    QStringList expected = others;
    expected << "KORVANE 2.ini"
             << "KORVANE 2.ini.tmp-Dir123";
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              expected);
    // The leftovers hold an empty section, so reading 80 shows that the save kept the real file's
    // values.
    EXPECT_EQ(IniSettingsStore(path()).readInt("Options", "valeurprise", 0), 80);
}

// The file keeps the permissions the user gave it.
TEST_F(IniStore, ASaveKeepsTheFilesPermissions)
{
    writeFile("[Options]\n");
    const QByteArray file = QFile::encodeName(path());
    // 0640 differs from the 0600 that mkstemp gives a new file, so a save that renamed its
    // temporary file without copying the mode would be caught.
    ASSERT_EQ(::chmod(file.constData(), 0640), 0);
    IniSettingsStore store(path());
    ASSERT_TRUE(store.writeBool("Options", "Sound", true));
    struct stat st;
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(IniStoreLocation, OneFilePerUserUnderTheConfigFolder)
{
    // Without this variable the default path would lie in the real configuration folder of whoever
    // runs the tests, so the test stops if it is unset.
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(home.isEmpty()) << "tests run with a private XDG_CONFIG_HOME";
    EXPECT_EQ(IniSettingsStore().filePath(), home + "/VELMORA/KORVANE 2.ini");
}

} // namespace
