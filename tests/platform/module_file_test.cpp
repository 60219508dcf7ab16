// The modules beside the program are checked before the dynamic loader maps
// them: a half-copied module would kill the program with SIGBUS at every
// start. A file that fails the check counts as missing.
#include "platform/connectivity_module.h"
#include "platform/run_time_module.h"
#include "platform/sound_module.h"
#include "platform/web_pane_module.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

ElfW(Ehdr) headerOf(const QByteArray& bytes) {
  ElfW(Ehdr) h{};
  if (bytes.size() >= qsizetype(sizeof h))
    std::memcpy(&h, bytes.constData(), sizeof h);
  return h;
}

void setHeader(QByteArray& bytes, const ElfW(Ehdr)& h) {
  if (bytes.size() >= qsizetype(sizeof h))
    std::memcpy(bytes.data(), &h, sizeof h);
}

// Not loaded: the loader knows no object of that file.
bool mapped(const QString& path) {
  void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
  if (h)
    ::dlclose(h);
  return h != nullptr;
}

// The problem is reported, nothing is loaded, and resolving answers "missing".
// (dlopen itself would block on a FIFO: askMapped false.)
void expectRefused(const QString& path, const char* what, bool askMapped = true) {
  SCOPED_TRACE(what);
  EXPECT_FALSE(moduleFileProblem(path).isEmpty());
  QString error;
  EXPECT_EQ(resolveModuleFunction(path, "korvaneCreateSoundPlayer", &error), nullptr);
  EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
  if (askMapped) {
    EXPECT_FALSE(mapped(path));
  }
}

TEST(ModuleFile, TruncatedCopiesOfEachModuleAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {kWebPaneModuleFile, kSoundModuleFile, kNetworkModuleFile}) {
    SCOPED_TRACE(name);
    const QString real = QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(name);
    const QByteArray bytes = readAll(real);
    ASSERT_GT(bytes.size(), 4096);
    EXPECT_EQ(moduleFileProblem(real), QString());  // the whole module passes

    const ElfW(Ehdr) h = headerOf(bytes);
    ASSERT_NE(h.e_shoff, 0u);
    // The section headers come last; every cut below them loses a part the
    // loader or the check needs.
    const qint64 phEnd = qint64(h.e_phoff + h.e_phnum * sizeof(ElfW(Phdr)));
    const qint64 lengths[] = {0, 4, qint64(sizeof h) - 1, qint64(sizeof h), phEnd - 1, phEnd, 4096,
                              bytes.size() / 4, bytes.size() / 2, qint64(h.e_shoff), qint64(h.e_shoff) + 1,
                              bytes.size() - 1};
    for (const qint64 n : lengths) {
      const QString copy = dir.filePath(QStringLiteral("%1-%2").arg(n).arg(QLatin1String(name)));
      ASSERT_TRUE(writeAll(copy, bytes.left(n)));
      expectRefused(copy, qPrintable(QStringLiteral("cut at %1 of %2").arg(n).arg(bytes.size())));
    }
  }
}

TEST(ModuleFile, FilesThatAreNotModulesOfThisMachineAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray real = readAll(QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kNetworkModuleFile));
  ASSERT_GT(real.size(), 4096);
  const auto patched = [&](auto change) {
    QByteArray b = real;
    ElfW(Ehdr) h = headerOf(b);
    change(h);
    setHeader(b, h);
    return b;
  };
  // A 32-bit header: class 1, then the rest of a real module's bytes.
  QByteArray elf32 = real;
  elf32[EI_CLASS] = ELFCLASS32;

  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"text", QByteArray("not a shared object\n").repeated(400)},
      {"32-bit ELF", elf32},
      {"other byte order",
       patched([](ElfW(Ehdr)& h) { h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB; })},
      {"other machine", patched([](ElfW(Ehdr)& h) { h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; })},
      {"relocatable object", patched([](ElfW(Ehdr)& h) { h.e_type = ET_REL; })},
      {"program headers past the end", patched([](ElfW(Ehdr)& h) { h.e_phoff = 0xFFFFFFFFFFFFFF00ull; })},
      {"no program headers", patched([](ElfW(Ehdr)& h) { h.e_phnum = 0; })},
      {"section headers past the end", patched([](ElfW(Ehdr)& h) { h.e_shnum = 0xFFFF; })},
  };
  int i = 0;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("case%1.so").arg(i++));
    ASSERT_TRUE(writeAll(path, c.bytes));
    expectRefused(path, c.what);
  }
  // Neither a folder nor a FIFO is opened as a module (a FIFO would block).
  const QString folder = dir.filePath(QStringLiteral("folder.so"));
  ASSERT_TRUE(QDir().mkpath(folder));
  expectRefused(folder, "folder");
  const QString fifo = dir.filePath(QStringLiteral("fifo.so"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  expectRefused(fifo, "FIFO", false);
  expectRefused(dir.filePath(QStringLiteral("missing.so")), "missing");
}

// Through a service: a truncated module leaves the probe "not connected".
TEST(ModuleFile, ATruncatedProbeModuleMeansNotConnected) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray real = readAll(QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kNetworkModuleFile));
  const QString copy = dir.filePath(QLatin1String(kNetworkModuleFile));
  ASSERT_TRUE(writeAll(copy, real.left(real.size() / 2)));
  ModuleConnectionProbe probe(copy);
  EXPECT_FALSE(probe.connected());
  EXPECT_TRUE(probe.failed());
  EXPECT_FALSE(probe.loaded());
  EXPECT_TRUE(probe.failure().startsWith(copy + ": ")) << probe.failure().toStdString();
  EXPECT_FALSE(mapped(copy));
}

}  // namespace
