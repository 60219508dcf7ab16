// The program loads only the modules built with it: the build writes each
// module's size and SHA-256 beside it (korvane-modules.sum), and a file that
// differs counts as missing without ever reaching the dynamic loader. A copy
// stopped halfway keeps the full size with a zeroed tail, and the loader
// crashes on it.
#include "platform/connectivity_module.h"
#include "platform/run_time_module.h"
#include "platform/sound_module.h"
#include "platform/web_pane_module.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

using namespace korvane;

namespace {

struct Module {
    const char* file;
    const char* factory;
};
const Module kModules[] = {
    {kWebPaneModuleFile, kWebPaneFactory},
    {kSoundModuleFile, kSoundFactory},
    {kNetworkModuleFile, kConnectionProbeFactory},
};

QString built(const char* file) { return QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(file); }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What an interrupted copy in place leaves: the full size, zeros from `from` on.
QByteArray zeroTail(QByteArray bytes, qsizetype from)
{
    std::memset(bytes.data() + from, 0, size_t(bytes.size() - from));
    return bytes;
}

// A folder laid out as the program's: the build's sums, and the module files
// put there under their own names.
class ProgramFolder {
public:
    ProgramFolder() : ok_(dir_.isValid() && QFile::copy(built(kModuleSumsFile), path(kModuleSumsFile))) {}
    bool ok() const { return ok_; }
    QString path(const char* file) const { return dir_.filePath(QLatin1String(file)); }
    QString put(const char* file, const QByteArray& bytes) const
    {
        const QString p = path(file);
        EXPECT_TRUE(writeAll(p, bytes)) << file;
        return p;
    }

private:
    QTemporaryDir dir_;
    bool ok_;
};

ElfW(Ehdr) headerOf(const QByteArray& bytes)
{
    ElfW(Ehdr) h{};
    if (bytes.size() >= qsizetype(sizeof h))
        std::memcpy(&h, bytes.constData(), sizeof h);
    return h;
}

void setHeader(QByteArray& bytes, const ElfW(Ehdr) & h)
{
    if (bytes.size() >= qsizetype(sizeof h))
        std::memcpy(bytes.data(), &h, sizeof h);
}

// Whether the loader holds an object of that file.
bool mapped(const QString& path)
{
    void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (h)
        ::dlclose(h);
    return h != nullptr;
}

// The problem is reported, nothing is loaded, and resolving answers "missing".
// (dlopen itself would block on a FIFO: askMapped false.)
void expectRefused(const QString& path, const char* factory, bool askMapped = true)
{
    const QString problem = moduleFileProblem(path);
    // Stop when it is accepted: the loader may crash on such a file.
    ASSERT_FALSE(problem.isEmpty());
    QString error;
    EXPECT_EQ(resolveModuleFunction(path, factory, &error), nullptr);
    EXPECT_EQ(error, path + QStringLiteral(": ") + problem);
    if (askMapped) {
        EXPECT_FALSE(mapped(path));
    }
}

TEST(ModuleFile, TheModulesOfThisBuildAreLoaded)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const Module& m : kModules) {
        SCOPED_TRACE(m.file);
        EXPECT_EQ(moduleFileProblem(built(m.file)), QString());
        // A whole copy is the same module.
        const QString copy = folder.put(m.file, readAll(built(m.file)));
        EXPECT_EQ(moduleFileProblem(copy), QString());
    }
    // The lightest of them, loaded from the copy.
    const QString copy = folder.path(kNetworkModuleFile);
    QString error;
    EXPECT_NE(resolveModuleFunction(copy, kConnectionProbeFactory, &error), nullptr) << error.toStdString();
    EXPECT_TRUE(mapped(copy));
}

TEST(ModuleFile, DamagedCopiesOfEachModuleCountAsMissing)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const Module& m : kModules) {
        const QByteArray bytes = readAll(built(m.file));
        ASSERT_GT(bytes.size(), 16384) << m.file;
        const qsizetype n = bytes.size();
        const ElfW(Ehdr) h = headerOf(bytes);
        ASSERT_NE(h.e_shoff, 0u);
        const qsizetype phEnd = qsizetype(h.e_phoff + h.e_phnum * sizeof(ElfW(Phdr)));

        struct Case {
            QString what;
            QByteArray bytes;
        };
        std::vector<Case> cases = {
            {QStringLiteral("zeros from an eighth"), zeroTail(bytes, n / 8)},
            {QStringLiteral("zeros from the half"), zeroTail(bytes, n / 2)},
            {QStringLiteral("zeros over the section headers"), zeroTail(bytes, qsizetype(h.e_shoff))},
            {QStringLiteral("zeros over the last section header"), zeroTail(bytes, n - qsizetype(sizeof(ElfW(Shdr))))},
        };
        for (const qsizetype at : {qsizetype(EI_CLASS), n / 3, n - 1}) {
            QByteArray b = bytes;
            b[at] = char(b[at] ^ 0x01);
            cases.push_back({QStringLiteral("one bit changed at %1").arg(at), b});
        }
        // Cut anywhere: before, inside and after the headers, the segments and
        // the section headers at the end.
        for (const qsizetype cut :
             {qsizetype(0), qsizetype(4), qsizetype(sizeof h) - 1, qsizetype(sizeof h), phEnd - 1, phEnd,
              qsizetype(4096), n / 4, n / 2, qsizetype(h.e_shoff), qsizetype(h.e_shoff) + 1, n - 1})
            cases.push_back({QStringLiteral("cut at %1").arg(cut), bytes.left(cut)});
        cases.push_back({QStringLiteral("a byte more"), bytes + QByteArray(1, '\0')});

        for (const Case& c : cases) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1, %2 of %3 bytes").arg(QLatin1String(m.file), c.what).arg(n)));
            ASSERT_NE(c.bytes, bytes);
            expectRefused(folder.put(m.file, c.bytes), m.factory);
        }
    }
}

TEST(ModuleFile, FilesThatAreNotThisBuildsModuleCountAsMissing)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.ok());
    const QByteArray real = readAll(built(kNetworkModuleFile));
    ASSERT_GT(real.size(), 4096);
    const auto patched = [&](auto change) {
        QByteArray b = real;
        ElfW(Ehdr) h = headerOf(b);
        change(h);
        setHeader(b, h);
        return b;
    };
    // The same sources and entry point with one more object: a module the
    // loader takes and the program would run, if the sums let it in.
    const QByteArray otherBuild = readAll(QStringLiteral(KORVANE_OTHER_BUILD_NETWORK_MODULE));
    ASSERT_GT(otherBuild.size(), 4096);
    ASSERT_NE(otherBuild, real);

    // A 32-bit header: class 1, then the rest of a real module's bytes.
    QByteArray elf32 = real;
    elf32[EI_CLASS] = ELFCLASS32;

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"another build of the module", otherBuild},
        {"another module of this build", readAll(built(kSoundModuleFile))},
        {"the Qt library", readAll(QStringLiteral(KORVANE_QTCORE_LIBRARY))},
        {"text", QByteArray("not a shared object\n").repeated(400)},
        {"text of the module's size", QByteArray(real.size(), 'x')},
        {"zeros of the module's size", QByteArray(real.size(), '\0')},
        {"32-bit ELF", elf32},
        {"other byte order", patched([](ElfW(Ehdr) & h) {
             h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
         })},
        {"other machine",
         patched([](ElfW(Ehdr) & h) { h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; })},
        {"relocatable object", patched([](ElfW(Ehdr) & h) { h.e_type = ET_REL; })},
        {"program headers past the end", patched([](ElfW(Ehdr) & h) { h.e_phoff = 0xFFFFFFFFFFFFFF00ull; })},
        {"no program headers", patched([](ElfW(Ehdr) & h) { h.e_phnum = 0; })},
        {"section headers past the end", patched([](ElfW(Ehdr) & h) { h.e_shnum = 0xFFFF; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        expectRefused(folder.put(kNetworkModuleFile, c.bytes), kConnectionProbeFactory);
    }
    // Neither a folder nor a FIFO is opened as a module (a FIFO would block).
    const QString path = folder.path(kNetworkModuleFile);
    ASSERT_TRUE(QFile::remove(path));
    {
        SCOPED_TRACE("missing");
        expectRefused(path, kConnectionProbeFactory);
    }
    ASSERT_TRUE(QDir().mkpath(path));
    {
        SCOPED_TRACE("folder");
        expectRefused(path, kConnectionProbeFactory);
    }
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        SCOPED_TRACE("FIFO");
        expectRefused(path, kConnectionProbeFactory, false);
    }
}

// The sums are what lets a module in: without the build's line for it, even
// the real module is not loaded.
TEST(ModuleFile, WithoutTheBuildsSumForItNoModuleIsLoaded)
{
    const QByteArray real = readAll(built(kNetworkModuleFile));
    const QByteArray sums = readAll(built(kModuleSumsFile));
    const QByteArray name = QByteArray(kNetworkModuleFile) + ' ';
    QByteArray others; // the other modules' lines
    QByteArray line;   // the module's own line
    for (const QByteArray& l : sums.split('\n'))
        if (!l.isEmpty())
            (l.startsWith(name) ? line : others) += l + '\n';
    ASSERT_FALSE(line.isEmpty());
    ASSERT_EQ(others.count('\n'), 2);
    const QByteArray otherBuild = readAll(QStringLiteral(KORVANE_OTHER_BUILD_NETWORK_MODULE));
    const QByteArray otherBuildLine = name + QByteArray::number(otherBuild.size()) + ' '
                                      + QCryptographicHash::hash(otherBuild, QCryptographicHash::Sha256).toHex() + '\n';
    QByteArray realSize = line; // the real size with another hash
    realSize.replace(realSize.size() - 2, 1, realSize.at(realSize.size() - 2) == '0' ? "1" : "0");
    const QByteArray cutLine = line.left(line.size() - 10) + '\n';
    {
        // With the build's own sums the same folder loads it.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeAll(dir.filePath(QLatin1String(kModuleSumsFile)), others + line));
        ASSERT_TRUE(writeAll(dir.filePath(QLatin1String(kNetworkModuleFile)), real));
        EXPECT_EQ(moduleFileProblem(dir.filePath(QLatin1String(kNetworkModuleFile))), QString());
    }

    struct Case {
        const char* what;
        QByteArray sums; // null: no sums file
    };
    const Case cases[] = {
        {"no sums", QByteArray()},
        {"empty sums", QByteArray("")},
        {"the other modules' sums only", others},
        {"the sum of another build", others + otherBuildLine},
        {"the size right, the hash not", others + realSize},
        {"a cut line", others + cutLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (!c.sums.isNull()) {
            ASSERT_TRUE(writeAll(dir.filePath(QLatin1String(kModuleSumsFile)), c.sums));
        }
        const QString module = dir.filePath(QLatin1String(kNetworkModuleFile));
        ASSERT_TRUE(writeAll(module, real));
        expectRefused(module, kConnectionProbeFactory);
    }
    // A FIFO in place of the sums is never waited on.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QLatin1String(kModuleSumsFile))).constData(), 0600), 0);
    const QString module = dir.filePath(QLatin1String(kNetworkModuleFile));
    ASSERT_TRUE(writeAll(module, real));
    expectRefused(module, kConnectionProbeFactory);
}

// Through the services, a damaged module is a missing one: the probe answers
// "not connected", the player stays silent, the pane stays empty.
TEST(ModuleFile, ADamagedModuleLeavesItsServiceAsWithoutIt)
{
    for (const bool zeroed : {true, false}) {
        SCOPED_TRACE(zeroed ? "zeros from an eighth" : "cut at the half");
        ProgramFolder folder;
        ASSERT_TRUE(folder.ok());
        QString paths[3];
        for (int i = 0; i < 3; ++i) {
            const QByteArray real = readAll(built(kModules[i].file));
            paths[i] = folder.put(kModules[i].file,
                                  zeroed ? zeroTail(real, real.size() / 8) : real.left(real.size() / 2));
            ASSERT_FALSE(moduleFileProblem(paths[i]).isEmpty()) << kModules[i].file;
        }

        QWidget window;
        ModuleBrowserPane pane(&window, paths[0]);
        std::vector<bool> finished;
        pane.onLoadFinished = [&](bool ok) { finished.push_back(ok); };
        pane.navigate(QStringLiteral("about:<p>Bonjour</p>"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.busy(); }, 10000));
        EXPECT_TRUE(pane.failed());
        EXPECT_EQ(pane.inner(), nullptr);
        EXPECT_EQ(finished, std::vector<bool>({false}));
        EXPECT_TRUE(pane.failure().startsWith(paths[0] + QStringLiteral(": "))) << pane.failure().toStdString();

        ModuleSoundPlayer player(paths[1], 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.failed(); }, 5000));
        player.play(QStringLiteral(KORVANE_BIN_DIR "/Carte.wav"));
        EXPECT_FALSE(player.loaded());

        ModuleConnectionProbe probe(paths[2]);
        EXPECT_FALSE(probe.connected());
        EXPECT_TRUE(probe.failed());
        EXPECT_FALSE(probe.loaded());
        EXPECT_TRUE(probe.failure().startsWith(paths[2] + QStringLiteral(": "))) << probe.failure().toStdString();

        for (const QString& p : paths)
            EXPECT_FALSE(mapped(p)) << p.toStdString();
    }
}

} // namespace
